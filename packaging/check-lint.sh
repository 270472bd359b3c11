#!/usr/bin/env bash
# Checks the Debian package as a distribution would: builds it from the build tree, then runs
# lintian at the pedantic level (any error or warning fails; informational tags are listed),
# and validates the software-centre listing and the launcher entry it installs.
#
#   packaging/check-lint.sh BUILD_DIR
#
# Needs Debian's lintian, appstream and desktop-file-utils packages.
set -euo pipefail
build=$1
for tool in lintian appstreamcli desktop-file-validate; do
  command -v "$tool" >/dev/null ||
    { echo "needs $tool (apt-get install lintian appstream desktop-file-utils)" >&2; exit 2; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" > "$scratch/cpack.log" ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/icetag_*.deb)

# lintian exits non-zero on errors only; warnings fail here too.
lintian --pedantic --info --display-info --fail-on error,warning "$deb" | tee "$scratch/lintian.log" ||
  { echo "lintian refuses the package"; exit 1; }

dpkg-deb -x "$deb" "$scratch/root"
# --no-net: the screenshots' web page is checked when it is published, not from CI.
appstreamcli validate --no-net --explain "$scratch"/root/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$scratch"/root/usr/share/applications/*.desktop
echo "lint ok: $(grep -c '^[IPX]:' "$scratch/lintian.log" || true) informational tags"
