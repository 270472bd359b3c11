#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian 12 root and plays the installed game headless:
# what the package declares must be all a bare machine needs.
#
#   sudo scripts/check-deb-install.sh build/release/icetag_0.1.0_amd64.deb [CACHE_DIR]
#
# Needs root (debootstrap, chroot, a /proc mount), debootstrap, and Debian's archive
# (DEBIAN_MIRROR, default deb.debian.org). A minimal bookworm root is made once with
# debootstrap and kept in CACHE_DIR (default ~/.cache/icetag/bookworm-root), with the
# packages apt downloads beside it; each run installs into a fresh copy that is removed after.
# With ICETAG_CHECK_DISPLAY set to an X display of this machine (":99", an Xvfb will do), the
# installed game also opens its window there for a few seconds and saves a screenshot, which
# proves the package pulls in what the window needs (EGL, GLES, a Mesa driver).
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PACKAGE.deb [CACHE_DIR]" >&2; exit 2; }
deb=$(realpath "$1")
cache=$(realpath -m "${2:-${XDG_CACHE_HOME:-$HOME/.cache}/icetag/bookworm-root}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
[ -f "$deb" ] || { echo "no package at $deb" >&2; exit 2; }
[ "$(id -u)" = 0 ] || { echo "needs root (debootstrap, chroot, mount)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "needs debootstrap (apt-get install debootstrap)" >&2; exit 2; }

if [ ! -x "$cache/usr/bin/apt-get" ]; then
  echo "making a minimal Debian 12 root in $cache (once)"
  rm -rf "$cache.partial"
  mkdir -p "$(dirname "$cache")"
  debootstrap --variant=minbase bookworm "$cache.partial" "$mirror" > "$cache.log" 2>&1 ||
    { tail -20 "$cache.log"; exit 1; }
  mv "$cache.partial" "$cache"
fi
debs="$cache.debs"
mkdir -p "$debs/partial"

root=$(mktemp -d /var/tmp/icetag-root-XXXXXX)
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount "$m" || { echo "cannot unmount $m; left $root" >&2; return; }; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
cp -a "$cache/." "$root/"
cp "$deb" "$root/tmp/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc" && mounted=("$root/proc")
mount --bind "$debs" "$root/var/cache/apt/archives" && mounted=("$root/var/cache/apt/archives" "${mounted[@]}")

inside() {
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games HOME=/root \
    DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"
}
name=$(basename "$deb")
echo "installing $name"
inside apt-get -q update > "$root/tmp/apt.log" 2>&1 || { tail -20 "$root/tmp/apt.log"; exit 1; }
inside apt-get -q -y install "/tmp/$name" >> "$root/tmp/apt.log" 2>&1 ||
  { tail -30 "$root/tmp/apt.log"; exit 1; }
grep -E '^(Setting up|The following NEW)' "$root/tmp/apt.log" | head -3 || true

echo "running the installed game"
inside icetag --version
# From the home screen into a knock-out lobby (a fresh device's first press opens the
# tutorial, skipped here) and its first stage.
cat > "$root/tmp/play.txt" <<'SCRIPT'
wait 5
press OnClickKnockOut
wait 2
press OnCompleteTutorial
wait 20
SCRIPT
inside sh -c 'cd /tmp && icetag --headless --seed 7 --offline --data-dir /tmp/data \
  --script /tmp/play.txt --trace /tmp/trace.jsonl' > "$root/tmp/run.log" 2>&1 ||
  { cat "$root/tmp/run.log"; exit 1; }
last=$(tail -n 1 "$root/tmp/trace.jsonl")
case "$last" in
  *'"ev":"end"'*'"reason":"script"'*) echo "trace ends normally: $last" ;;
  *) echo "the trace does not end normally: $last"; cat "$root/tmp/run.log"; exit 1 ;;
esac
echo "events in the trace: $(wc -l < "$root/tmp/trace.jsonl")"

if [ -n "${ICETAG_CHECK_DISPLAY:-}" ]; then
  echo "opening the window on $ICETAG_CHECK_DISPLAY"
  mkdir -p "$root/tmp/.X11-unix"
  mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted=("$root/tmp/.X11-unix" "${mounted[@]}")
  inside sh -c "cd /tmp && DISPLAY=$ICETAG_CHECK_DISPLAY LIBGL_ALWAYS_SOFTWARE=1 icetag --seconds 6 \
    --offline --data-dir /tmp/data-window --screenshot /tmp/window.png --trace /tmp/window.jsonl" \
    > "$root/tmp/window.log" 2>&1 || { cat "$root/tmp/window.log"; exit 1; }
  grep -q '"reason":"seconds"' "$root/tmp/window.jsonl" ||
    { echo "the window run did not end normally"; cat "$root/tmp/window.log"; exit 1; }
  [ -s "$root/tmp/window.png" ] || { echo "no screenshot"; cat "$root/tmp/window.log"; exit 1; }
  cp "$root/tmp/window.png" "${ICETAG_CHECK_SHOT:-/tmp/icetag-installed-window.png}"
  echo "window ok, screenshot in ${ICETAG_CHECK_SHOT:-/tmp/icetag-installed-window.png}"
fi
