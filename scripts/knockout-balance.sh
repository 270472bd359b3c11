#!/usr/bin/env bash
# Measures how long the knock-out stages last, headless, over a range of seeds: the bot of
# average skill playing a run, and a player who stands still, each with and without --offline.
# Prints one Markdown table per kind of run: per stage the runs that reached it, the median and
# the longest seconds of play (from the end of "GO" to the stage's end), how many ended on the
# clock, and how many runs did not end in a victory or a defeat.
#
#   bash scripts/knockout-balance.sh [SEEDS] [GAME]   (40 seeds and build/dev/icetag by default)
#
# Set ICETAG_ASSETS_DIR to measure another copy of the content. Five games run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-40}
game=$(realpath "${2:-build/dev/icetag}")
[[ -x $game ]] || { echo "no game binary at $game" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A player who opens the knock-out mode (skipping the tutorial a fresh device's first press
# opens) and never touches the stick: out after the first stage.
printf 'wait 5\npress OnClickKnockOut\nwait 2\npress OnCompleteTutorial\nwait 400\n' >"$work/still.txt"

run() {
    local kind=$1 net=$2 seed=$3 name="$work/$1-$2-$3"
    local how=(--autoplay knockout --skill 0.5)
    [[ $kind == still ]] && how=(--script "$work/still.txt")
    local flag=()
    [[ $net == offline ]] && flag=(--offline)
    "$game" --headless --quiet --seed "$seed" --seconds 1200 "${how[@]}" "${flag[@]}" \
        --data-dir "$name.data" --trace "$name.jsonl" >/dev/null 2>&1 || echo "exit $?" >"$name.failed"
}

jobs=()
for kind in bot still; do
    for net in offline online; do
        for ((seed = 1; seed <= seeds; seed++)); do
            jobs+=("$kind $net $seed")
        done
    done
done
for job in "${jobs[@]}"; do
    while (($(jobs -rp | wc -l) >= 5)); do wait -n; done
    # shellcheck disable=SC2086
    run $job &
done
wait

python3 - "$work" "$seeds" <<'EOF'
import json, statistics, sys
work, seeds = sys.argv[1], int(sys.argv[2])

def stages(path):
    """Seconds of play of each stage, whether its clock ran out, and how the run ended."""
    out, go, clock_out, outcome = [], None, False, "none"
    for line in open(path):
        e = json.loads(line)
        ev = e["ev"]
        if ev == "text" and e["object"] == "count_down_text" and e["text"] == "GO":
            go, clock_out = e["t"] + 1, False
        elif ev == "text" and e["object"] == "stageClockText" and e["text"] == "0:00" and go:
            clock_out = True
        ended = (ev == "music" and e["action"] == "stop" and e["source"] == "bgm_audio") or (
            ev == "analytics" and e["name"].startswith(("defeat_in_multiplayer", "victory_in_multiplayer")))
        if ev == "analytics" and e["name"].startswith("defeat_in_multiplayer"):
            outcome = "defeat"
        if ev == "analytics" and e["name"] == "victory_in_multiplayer":
            outcome = "victory"
        if ended and go is not None:
            out.append((e["t"] - go, clock_out))
            go = None
    return out, outcome

for kind, title in (("bot", "The bot at skill 0.5"), ("still", "A player standing still")):
    for net in ("offline", "online"):
        runs = [stages(f"{work}/{kind}-{net}-{s}.jsonl") for s in range(1, seeds + 1)]
        print(f"{title}, {'with' if net == 'offline' else 'without'} --offline, {seeds} seeds:\n")
        print("| stage | runs | median s | longest s | ended on the clock |")
        print("| --- | --- | --- | --- | --- |")
        for k in range(3):
            got = [r[0][k] for r in runs if len(r[0]) > k]
            if not got:
                print(f"| {k + 1} | 0 | - | - | - |")
                continue
            secs = [g[0] for g in got]
            print(f"| {k + 1} | {len(got)} | {statistics.median(secs):.1f} | {max(secs):.1f} "
                  f"| {sum(g[1] for g in got)} |")
        won = sum(r[1] == "victory" for r in runs)
        lost = sum(r[1] == "defeat" for r in runs)
        print(f"\nRuns won {won}, lost {lost}, neither {seeds - won - lost}.\n")
EOF
