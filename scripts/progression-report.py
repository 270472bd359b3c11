#!/usr/bin/env python3
"""What a player who climbs the classic ladder sees of the unlock ladder and the shop.

Plays the ladder on paper: level n is won at the average bot's rate (90 % for the first ten,
then falling to 50 % at level 40), every win pays 500 coins, one win in `winsPerUnlock`
unlocks the ladder's next item (the first not owned when that one is), and the player buys
the cheapest item not owned whenever the balance allows. Prints the levels at which items
come, either way.
Usage: python3 scripts/progression-report.py [START_COINS]   (0 by default; the knock-out
tutorial pays 5000)
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CATEGORIES = ["glovesData", "bodyPartsData", "hatsData", "mouthsData", "eyesData"]
OUTFITS = ["gloves", "bodyParts", "hats", "mouths", "eyes"]
# The win-count ladder's steps by category, as the game has them.
STEPS = [(0, 9), (10, 19), (20, 42), (43, 52), (53, 63)]


def win_rate(level):
    return 0.9 if level <= 10 else 0.9 - 0.4 * (level - 10) / 30


def main():
    prices = json.loads((ROOT / "assets/tables/prices.json").read_text())
    outfits = json.loads((ROOT / "assets/outfits/outfits.json").read_text())
    counts = [len(outfits[name]) for name in OUTFITS]
    every = prices["winsPerUnlock"]
    levels = json.loads((ROOT / "assets/tables/levels.json").read_text())["max_levels"]
    coins = int(sys.argv[1]) if len(sys.argv) > 1 else 0
    owned, unlocked, bought = set(), [], []
    wins, level, luck, plays = 0, 1, 0.0, 0

    def grant(step):
        for c, (first, last) in enumerate(STEPS):
            if first <= step <= last:
                if step < counts[c] and (c, step) not in owned:
                    return (c, step)
                for k in range(len(CATEGORIES)):
                    cc = (c + k) % len(CATEGORIES)
                    for i in range(counts[cc]):
                        if (cc, i) not in owned:
                            return (cc, i)
        return None

    while level <= levels:
        plays += 1
        luck += win_rate(level)
        if luck < 1:
            continue
        luck -= 1
        if wins % every == 0 and (item := grant(wins // every)):
            owned.add(item)
            unlocked.append(level)
        wins += 1
        coins += 500
        while True:
            left = [(prices[CATEGORIES[c]][i], c, i) for c in range(len(CATEGORIES))
                    for i in range(counts[c]) if (c, i) not in owned]
            if not left or min(left)[0] > coins:
                break
            price, c, i = min(left)
            coins -= price
            owned.add((c, i))
            bought.append((level, price))
        level += 1

    print(f"{levels} levels in {plays} plays, {wins} wins")
    print("items unlocked at levels:", ", ".join(map(str, unlocked)))
    print("items bought (level: price):", ", ".join(f"{l}: {p}" for l, p in bought))
    print(f"{len(owned)} of {sum(counts)} items owned, {coins} coins left")


if __name__ == "__main__":
    main()
