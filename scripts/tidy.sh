#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy on the game's and the tests' C++ files that a
# change touched, and fails on any finding. Uses the dev build's compile commands
# (bash scripts/build.sh makes them).
#
#   bash scripts/tidy.sh          the files the last commit changed, and any not yet committed
#   bash scripts/tidy.sh REF      the files changed since REF (a branch, a tag, a commit)
#   bash scripts/tidy.sh --all    every file
#
# A changed header is checked through its own source file, or, when it has none, through the
# sources that include it. bench/ and fuzz/ are left out: a benchmark's `for (auto _ : state)`
# reads to the analyzer as a value stored and never used.
set -euo pipefail
cd "$(dirname "$0")/.."
database=build/dev/compile_commands.json
if [ ! -f "$database" ]; then
  echo "tidy: no $database; build the dev preset first (bash scripts/build.sh)" >&2
  exit 2
fi
if ! command -v clang-tidy >/dev/null; then
  echo "tidy: clang-tidy is missing (Debian package clang-tidy)" >&2
  exit 2
fi

# The sources of src/ and tests/ that the dev build compiles, relative to the repository
# (CMake gives each one's absolute path on a line of its own).
mapfile -t compiled < <(sed -n "s|^ *\"file\": \"$PWD/\(.*\)\",\{0,1\}$|\1|p" "$database" |
  grep -E '^(src|tests)/' | sort -u)

if [ "${1:-}" = --all ]; then
  wanted=("${compiled[@]}")
else
  if [ $# -gt 0 ]; then
    base=$1
  elif git rev-parse -q --verify HEAD~1 >/dev/null; then
    base=HEAD~1
  else
    echo "tidy: the last commit has no parent here (a first commit, or a shallow clone)," \
      "so every file counts as changed"
    base=$(git hash-object -t tree /dev/null)
  fi
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$base" -- 'src/*' 'tests/*' |
    grep -E '\.(cpp|h)$' || true)
  wanted=()
  for file in "${changed[@]}"; do
    if [[ $file == *.cpp ]]; then
      wanted+=("$file")
    elif [ -f "${file%.h}.cpp" ]; then
      wanted+=("${file%.h}.cpp")
    else
      # Included as "layer/Name.h" from src/, as "support/Name.h" from tests/, or by its
      # name alone from beside it.
      included=${file#src/}
      included=${included#tests/}
      mapfile -t -O "${#wanted[@]}" wanted < <({
        grep -rlF --include='*.cpp' "#include \"$included\"" src tests
        grep -lF "#include \"${file##*/}\"" "${file%/*}"/*.cpp
      } 2>/dev/null || true)
    fi
  done
fi

# Only the files with compile commands can be checked.
mapfile -t sources < <(printf '%s\n' "${wanted[@]}" | sort -u |
  grep -Fx -f <(printf '%s\n' "${compiled[@]}") || true)
if [ ${#sources[@]} -eq 0 ]; then
  echo "tidy: no C++ source to check"
  exit 0
fi
echo "tidy: checking ${#sources[@]} source file(s)"
# The tests' compile commands force in GCC's precompiled header, which clang cannot read: the
# commands clang-tidy reads leave it out (every file includes what it uses).
commands=$(mktemp -d)
trap 'rm -rf "$commands"' EXIT
sed -e 's| -Winvalid-pch||g' -e 's| -include [^ ]*/cmake_pch\.hxx||g' "$database" \
  >"$commands/compile_commands.json"
# Findings go to stdout. On stderr, clang-tidy counts the compiler warnings it did not show
# (system headers, checks not chosen); those lines say nothing here.
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p "$commands" --quiet 2> >(grep -v ' warnings\? generated\.$' >&2)
