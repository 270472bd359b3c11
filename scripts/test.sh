#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# With "asan" as first argument it uses the sanitizer build; with "fast" it runs only the
# unit and end-to-end tests of the dev build, leaving out the ones that open windows.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
build=$preset
[ "$preset" = fast ] && build=dev
bash scripts/deps.sh
bash scripts/build.sh "$build"
ctest --preset "$preset"
