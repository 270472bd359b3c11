#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# With "asan" as first argument it uses the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-dev}
bash scripts/deps.sh
bash scripts/build.sh "$preset"
ctest --preset "$preset"
