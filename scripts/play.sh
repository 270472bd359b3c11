#!/usr/bin/env bash
# Installs what is missing, builds the game (not its tests and benchmarks), and starts it.
# Extra arguments go to the game. With no display the bot plays a tour headless, telling
# what happens as it goes (--quiet silences it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target icetag
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec ./build/dev/icetag "$@"
fi
demo=(--headless)
chosen=no
stored=no
for arg in "$@"; do
    case "$arg" in
        --autoplay | --autoplay=* | --script | --script=*) chosen=yes ;;
        --data-dir | --data-dir=*) stored=yes ;;
    esac
done
[[ $chosen == yes ]] || demo+=(--autoplay tour)
# The bot plays a fresh install of its own, never the player's stored progress.
if [[ $stored == no ]]; then
    rm -rf build/dev/demo-data
    demo+=(--data-dir build/dev/demo-data)
fi
echo "No display found: the bot plays a tour headless."
exec ./build/dev/icetag "${demo[@]}" "$@"
