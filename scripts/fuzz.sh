#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each for a fixed time from its
# seed corpus. A finding (a crash or a broken invariant) is kept under build/fuzz/findings and
# makes the script exit with 1; turn it into a regression case in the ordinary tests.
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/deps.sh
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The fuzz targets need clang and its runtime. Run as root:" >&2
    echo "  apt-get install -y clang libclang-rt-14-dev" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends clang libclang-rt-14-dev
fi
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DICETAG_FUZZ=ON -DICETAG_BENCH=OFF -DBUILD_TESTING=OFF >/dev/null
targets=(fuzz_script fuzz_command_line fuzz_content fuzz_stored_settings)
cmake --build build/fuzz --target "${targets[@]}"
found=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t findings=build/fuzz/findings/$t
  rm -rf "$findings"
  mkdir -p "$corpus" "$findings"
  echo "== $t for ${seconds}s"
  if ! build/fuzz/fuzz/$t -max_total_time="$seconds" -max_len=65536 -timeout=20 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "fuzz/corpus/$t" \
      2> "build/fuzz/$t.log"; then
    found=1
  fi
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+.*DONE" "build/fuzz/$t.log" || true
  ls "$findings" | sed "s|^|  finding: $findings/|"
done
exit $found
