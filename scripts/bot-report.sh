#!/usr/bin/env bash
# Plays the bot headless over a range of seeds and skills and prints its results as Markdown
# tables: the classic ladder's win rate level by level (and arena by arena), knock-out
# qualification by stage, tutorial completion.
# Usage: bash scripts/bot-report.sh [SEEDS] [GAME]   (12 seeds and build/dev/icetag by default)
# JOBS games run at once (5 by default); ONLY=classic plays the classic ladder alone; SKILLS
# lists the bot's skills ("0.2 0.5 0.9" by default); LEVELS=N sweeps the first N levels only;
# RESULTS=FILE keeps one line a game.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-12}
game=$(realpath "${2:-build/dev/icetag}")
jobs=${JOBS:-5}
only=${ONLY:-}
read -r -a skills <<<"${SKILLS:-0.2 0.5 0.9}"
table_file=assets/tables/levels.json
levels=${LEVELS:-$(sed -nE 's/.*"max_levels": *([0-9]+).*/\1/p' "$table_file")}
# The classic list's arena buttons, in order: the bot's --bench-arena counts them from 1.
arenas=$(sed -nE 's/.*"classicArenas": *\[([^]]*)\].*/\1/p' assets/content.json | tr -d ' ')
IFS=, read -r -a arena_index <<<"$arenas"
cards=${#arena_index[@]}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One game a line of the job list; each prints one result line:
#   classic SKILL LEVEL CARD SEED WON SECONDS    still LEVEL CARD WON    other SKILL SEED LOG
run_job() {
    local kind=$1 data
    data=$(mktemp -d -p "$work")
    case $kind in
        classic)
            local skill=$2 level=$3 seed=$4 card out
            card=$(((seed - 1) % cards + 1))
            out=$("$game" --headless --seed "$seed" --skill "$skill" --autoplay classic \
                --bench-level "$level" --bench-arena "$card" --data-dir "$data" --seconds 3600)
            local line won=0 seconds=0
            line=$(grep "^Level " <<<"$out" | head -n 1)
            [[ $line == *", victory"* ]] && won=1
            [[ $line =~ (in|after)\ ([0-9]+)\ s ]] && seconds=${BASH_REMATCH[2]}
            echo "classic $skill $level $card $seed $won $seconds"
            ;;
        still)
            # Never touches the stick: presses into the arena and waits for the clock, which an
        # arena may lengthen by up to a half.
            local level=$2 card=$3 limit=$4 script="$data/still.txt" trace="$data/trace.jsonl"
            local won=0
            printf 'wait 6\npress OnClickSeek\nwait 2\npress StageSelect %s\nwait %s\n' \
                "${arena_index[$((card - 1))]}" $((limit * 3 / 2 + 15)) >"$script"
            "$game" --headless --seed 1 --script "$script" --bench-level "$level" \
                --data-dir "$data" --trace "$trace" >/dev/null
            grep -q '"victory_in_classic_lvl_' "$trace" && won=1
            echo "still $level $card $won"
            ;;
        knockout | tutorials)
            local skill=$2 seed=$3 log
            log="$work/$kind-$skill-$seed.log"
            "$game" --headless --seed "$seed" --skill "$skill" --autoplay "$kind" \
                --data-dir "$data" --seconds 3600 >"$log"
            echo "other $skill $seed $log"
            ;;
    esac
    rm -rf "$data"
}
export -f run_job
export game work cards arenas
export -a arena_index 2>/dev/null || true
export ARENA_INDEX="${arena_index[*]}"

mapfile -t rows < <(grep -E '"no_of_AI"' "$table_file")
limit_of() { sed -nE 's/.*"time_limit": *([0-9]+).*/\1/p' <<<"${rows[$(($1 - 1))]}"; }
{
    for ((level = 1; level <= levels; level++)); do
        for skill in "${skills[@]}"; do
            for ((seed = 1; seed <= seeds; seed++)); do echo "classic $skill $level $seed"; done
        done
        for ((card = 1; card <= cards; card++)); do echo "still $level $card $(limit_of "$level")"; done
    done
    if [[ $only != classic ]]; then
        for skill in "${skills[@]}"; do
            for ((seed = 1; seed <= seeds; seed++)); do
                echo "knockout $skill $seed"
                echo "tutorials $skill $seed"
            done
        done
    fi
} >"$work/jobs"
xargs -P "$jobs" -L 1 bash -c 'read -r -a arena_index <<<"$ARENA_INDEX"; run_job "$@"' _ \
    <"$work/jobs" >"$work/results"
[[ -n ${RESULTS:-} ]] && cp "$work/results" "$RESULTS"

percent() { if (($2)); then echo "$(($1 * 100 / $2)) %"; else echo "-"; fi; }
classic() { awk -v s="$1" -v l="$2" -v c="${3:-}" '$1 == "classic" && $2 == s && $3 == l &&
    (c == "" || $4 == c) { n++; w += $6 } END { print w + 0, n + 0 }' "$work/results"; }

echo "Classic ladder: levels won of levels played, each level played straight from the"
echo "progress of a player who has just reached it, seed n in arena card (n - 1) mod $cards + 1"
echo
header="| level | hiders | pace | limit (s) |"
rule="| --- | --- | --- | --- |"
for skill in "${skills[@]}"; do header+=" skill $skill |"; rule+=" --- |"; done
echo "$header still player wins |"
echo "$rule --- |"
for ((level = 1; level <= levels; level++)); do
    row=${rows[$((level - 1))]}
    hiders=$(sed -nE 's/.*"no_of_AI": *([0-9]+).*/\1/p' <<<"$row")
    pace=$(sed -nE 's/.*"hider_pace": *([0-9.]+).*/\1/p' <<<"$row")
    line="| $level | $hiders | ${pace:-1} | $(limit_of "$level") |"
    for skill in "${skills[@]}"; do
        read -r won played < <(classic "$skill" "$level")
        line+=" $won / $played ($(percent "$won" "$played")) |"
    done
    still=$(awk -v l="$level" '$1 == "still" && $2 == l { n++; w += $4 } END { print w + 0 " / " n + 0 }' \
        "$work/results")
    echo "$line $still |"
done
echo
echo "Skill 0.5 by arena and stretch of the ladder: levels won of levels played"
echo
header="| levels |"
rule="| --- |"
for ((card = 1; card <= cards; card++)); do header+=" card $card |"; rule+=" --- |"; done
echo "$header"
echo "$rule"
for ((from = 1; from <= levels; from += 10)); do
    to=$((from + 9 > levels ? levels : from + 9))
    line="| $from to $to |"
    for ((card = 1; card <= cards; card++)); do
        read -r won played < <(awk -v f="$from" -v t="$to" -v c="$card" '$1 == "classic" &&
            $2 == "0.5" && $3 >= f && $3 <= t && $4 == c { n++; w += $6 } END { print w + 0, n + 0 }' \
            "$work/results")
        line+=" $won / $played |"
    done
    echo "$line"
done
[[ $only == classic ]] && exit 0

logs() { awk -v s="$1" '$1 == "other" && $2 == s { print $4 }' "$work/results" | grep -- "-$1-" |
    xargs cat; }
count() { grep -c "$1" || true; }
table() {
    local header="| $1 |" rule="| --- |" skill
    for skill in "${skills[@]}"; do header+=" skill $skill |"; rule+=" --- |"; done
    echo "$header"
    echo "$rule"
}
echo
echo "Knock-out: stages qualified of stages played, and runs won"
echo
table stage
for stage in 1 2 3; do
    line="| $stage |"
    for skill in "${skills[@]}"; do
        line+=" $(logs "$skill" | count "^Knock-out stage $stage: qualified") / $(logs "$skill" | count "^Knock-out stage $stage: ") |"
    done
    echo "$line"
done
line="| run won |"
for skill in "${skills[@]}"; do
    line+=" $(logs "$skill" | count "^Knock-out: won the run") / $(logs "$skill" | count "^Knock-out: ") |"
done
echo "$line"
echo
echo "Tutorials: completed of played"
echo
table tutorial
for name in "Classic tutorial" "Knock-out tutorial"; do
    line="| $name |"
    for skill in "${skills[@]}"; do
        line+=" $(logs "$skill" | count "^$name: completed") / $(logs "$skill" | count "^$name: ") |"
    done
    echo "$line"
done
