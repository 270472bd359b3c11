#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch folder and checks what it
# holds and what it declares, without installing it.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" > "$scratch/cpack.log" ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/icetag_*.deb)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/games/icetag ./usr/share/games/icetag/assets/content.json \
  ./usr/share/applications/icetag.desktop ./usr/share/icons/hicolor/scalable/apps/icetag.svg \
  ./usr/share/metainfo/io.github.icetag.icetag.metainfo.xml ./usr/share/man/man6/icetag.6.gz \
  ./usr/share/doc/icetag/copyright ./usr/share/doc/icetag/changelog.gz; do
  grep -q " $f\$" <<<"$contents" || { echo "package lacks $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libbullet libsqlite3-0 librecast libegl1 libgl1, \
  fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || { echo "package does not depend on $lib: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = icetag ] || { echo "wrong package name"; exit 1; }
# The fonts come from Debian's package, not a copy of their own.
! grep -qi '\.ttf$' <<<"$contents" || { echo "package carries its own fonts"; exit 1; }
echo "package ok: $depends"
