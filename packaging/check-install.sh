#!/usr/bin/env bash
# Installs the built game into a scratch prefix and plays a short headless run of the
# installed binary from an unrelated directory: it must find its own content and end normally.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" > "$scratch/install.log"
for f in games/icetag share/games/icetag/assets/content.json share/applications/icetag.desktop \
  share/icons/hicolor/scalable/apps/icetag.svg share/metainfo/io.github.icetag.icetag.metainfo.xml \
  share/man/man6/icetag.6.gz share/doc/icetag/copyright share/doc/icetag/changelog.gz; do
  [ -e "$scratch/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
printf 'frames 2\nwait 5\npress OnClickSeek\nframes 5\n' > script.txt
run() {
  env -u ICETAG_ASSETS_DIR "$scratch/prefix/games/icetag" --headless --seed 3 --script script.txt \
    --data-dir data --trace trace.jsonl
}
run
last=$(tail -n 1 trace.jsonl)
case $last in
  *'"ev":"end"'*'"reason":"script"'* | *'"reason":"script"'*'"ev":"end"'*) ;;
  *) echo "trace does not end normally: $last"; exit 1 ;;
esac
# The content it read is the installed copy: spoil that copy and the run must refuse it.
echo '{' > "$scratch/prefix/share/games/icetag/assets/content.json"
if run > spoiled.log 2>&1; then
  echo "the installed binary did not read its installed content"; exit 1
fi
echo "install tree ok"
