#!/usr/bin/env bash
# Plays the bot over a range of seeds and skills headless and prints its results as Markdown
# tables: classic win rate by level, knock-out qualification by stage, tutorial completion.
# Usage: bash scripts/bot-report.sh [SEEDS] [GAME]   (10 seeds and build/dev/icetag by default)
# Needs the sqlite3 command to set up the stored progress each run starts from.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-10}
game=${2:-build/dev/icetag}
skills=(0.2 0.5 0.9)
command -v sqlite3 >/dev/null || {
    echo "bot-report needs the sqlite3 command: apt-get install sqlite3" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stored progress of a player who has played the tutorial and reached this classic level.
install() {
    mkdir -p "$1"
    sqlite3 "$1/settings.db" "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL,
        value INTEGER NOT NULL) WITHOUT ROWID;
        INSERT INTO settings VALUES ('Levels', $2), ('Classic Tut Played', 1),
        ('First Play', 1), ('Customization', 0), ('User Victories', $2 - 1);"
}

# A classic run plays three levels from the one it starts at (a lost level is played again,
# so it counts again); starting at 1, 4, 7 and 10 covers the twelve. The knock-out run and the
# tutorials start from a fresh install.
play() {
    local skill=$1 seed start data log="$work/log-$1"
    for ((seed = 1; seed <= seeds; seed++)); do
        for start in 1 4 7 10; do
            data="$work/classic-$skill-$seed-$start"
            install "$data" "$start"
            "$game" --headless --seed "$seed" --skill "$skill" --autoplay classic \
                --data-dir "$data" --seconds 3600 >>"$log"
        done
        "$game" --headless --seed "$seed" --skill "$skill" --autoplay knockout \
            --data-dir "$work/knockout-$skill-$seed" --seconds 3600 >>"$log"
        "$game" --headless --seed "$seed" --skill "$skill" --autoplay tutorials \
            --data-dir "$work/tutorials-$skill-$seed" --seconds 3600 >>"$log"
    done
}
# One skill a core.
for skill in "${skills[@]}"; do play "$skill" & done
wait

count() { grep -c "$1" "$2" || true; }
table() {
    echo "| $1 | skill 0.2 | skill 0.5 | skill 0.9 |"
    echo "| --- | --- | --- | --- |"
}

echo "Classic: levels won of levels played, and the median time of a win"
echo
table level
for level in $(seq 1 12); do
    row="| $level |"
    for skill in "${skills[@]}"; do
        log="$work/log-$skill"
        played=$(count "^Level $level, " "$log")
        won=$(grep "^Level $level, " "$log" | grep -c ", victory" || true)
        median=$( (grep "^Level $level, .*, victory" "$log" || true) |
            sed -E 's/.* in ([0-9]+) s, victory.*/\1/' | sort -n |
            awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]}')
        row+=" $won / $played${median:+, ${median} s} |"
    done
    echo "$row"
done
echo
echo "Knock-out: stages qualified of stages played, and runs won"
echo
table stage
for stage in 1 2 3; do
    row="| $stage |"
    for skill in "${skills[@]}"; do
        log="$work/log-$skill"
        row+=" $(count "^Knock-out stage $stage: qualified" "$log") / $(count "^Knock-out stage $stage: " "$log") |"
    done
    echo "$row"
done
row="| run won |"
for skill in "${skills[@]}"; do
    log="$work/log-$skill"
    row+=" $(count "^Knock-out: won the run" "$log") / $(count "^Knock-out: " "$log") |"
done
echo "$row"
echo
echo "Tutorials: completed of played"
echo
table tutorial
for name in "Classic tutorial" "Knock-out tutorial"; do
    row="| $name |"
    for skill in "${skills[@]}"; do
        log="$work/log-$skill"
        if [[ $(count "^$name: not playable" "$log") != 0 ]]; then
            row+=" not playable yet |"
        else
            row+=" $(count "^$name: completed" "$log") / $(count "^$name: " "$log") |"
        fi
    done
    echo "$row"
done
