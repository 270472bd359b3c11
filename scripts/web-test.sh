#!/usr/bin/env bash
# The browser test: builds the web version (scripts/web-build.sh), then plays it in headless
# Chromium against the desktop binary (build/dev/icetag, built by scripts/test.sh).
#   bash scripts/web-test.sh
# Screenshots and traces land in build/web/test-output.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
PACKAGES=(chromium chromium-driver xvfb xauth python3)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  line="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "The browser test needs these packages. Run as root:" >&2
    echo "  apt-get update && $line" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
DESKTOP="$ROOT/build/dev/icetag"
if [ ! -x "$DESKTOP" ]; then
  cmake --preset dev -S "$ROOT" >/dev/null
  cmake --build "$ROOT/build/dev" -j "${ICETAG_WEB_JOBS:-6}" --target icetag
fi
bash "$ROOT/scripts/web-build.sh"
python3 "$ROOT/tests/web/run_web_tests.py" --site "$ROOT/build/web/site" --desktop "$DESKTOP" \
  --out "$ROOT/build/web/test-output"
