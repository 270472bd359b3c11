#!/usr/bin/env bash
# Records the traces of a fixed set of runs, or compares them with a recording made earlier:
# the bot's classic, knock-out and tour runs at three seeds each, headless, and one window run
# recorded with --record and replayed headless. A change that is meant to keep behaviour keeps
# every file byte-identical.
#
#   bash scripts/trace-check.sh save DIR [GAME]      record into DIR
#   bash scripts/trace-check.sh compare DIR [GAME]   record afresh and compare with DIR
#
# GAME is build/dev/icetag by default. The window run needs Xvfb (xvfb-run); without it the
# window pair is left out and the script says so.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
dir=${2:-}
game=$(realpath "${3:-build/dev/icetag}")
if [[ ($mode != save && $mode != compare) || -z $dir ]]; then
    sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
fi
[[ -x $game ]] || { echo "no game binary at $game" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One run: a fresh data directory, its trace and its printed lines kept under NAME.
run() {
    local name=$1
    shift
    "$game" --headless --data-dir "$out/data-$name" --trace "$out/$name.jsonl" "$@" \
        >"$out/$name.out" 2>&1 || echo "exit $?" >>"$out/$name.out"
}

for seed in 1 5 9; do
    run "classic-$seed" --seed "$seed" --autoplay classic --seconds 1200 &
    run "knockout-$seed" --seed "$seed" --autoplay knockout --seconds 1200 &
    run "tour-$seed" --seed "$seed" --autoplay tour --seconds 1800 &
done
wait

if command -v xvfb-run >/dev/null; then
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --fps 60 --seed 7 --autoplay classic --seconds 40 --data-dir "$out/data-window" \
        --record "$out/window.script" --trace "$out/window.jsonl" >"$out/window.out" 2>&1 ||
        echo "exit $?" >>"$out/window.out"
    # The window's own lines name the video driver; only the trace and the recording count.
    rm -f "$out/window.out"
    "$game" --headless --fps 60 --seed 7 --script "$out/window.script" \
        --data-dir "$out/data-replay" --trace "$out/replay.jsonl" >"$out/replay.out" 2>&1 ||
        echo "exit $?" >>"$out/replay.out"
else
    echo "xvfb-run not found: the window record and replay are left out" >&2
fi
rm -rf "$out"/data-*

if [[ $mode == save ]]; then
    mkdir -p "$dir"
    cp "$out"/* "$dir"/
    echo "recorded $(ls "$dir" | wc -l) files into $dir"
    exit 0
fi
status=0
for file in "$dir"/*; do
    name=$(basename "$file")
    if [[ ! -f $out/$name ]]; then
        echo "missing: $name"
        status=1
    elif ! cmp -s "$file" "$out/$name"; then
        echo "differs: $name"
        diff "$file" "$out/$name" | head -5
        status=1
    fi
done
[[ $status -eq 0 ]] && echo "all $(ls "$dir" | wc -l) files identical"
exit $status
