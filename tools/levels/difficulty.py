#!/usr/bin/env python3
"""Plays every built-in level 1 to 19 with the headless runner's bots and
writes the difficulty curve to docs/levels.md: per level its objective, the
play bot's wins out of thirty seeds and its median time to win, the novice
bot's wins (the play bot with a person's limits) and the fight bot's wins. Run from the repository after building shurivex-sim:

    python3 tools/levels/difficulty.py [--sim build/shurivex-sim] [--out docs/levels.md]

Python 3, standard library only. Every run is inline (--threads 0), so the
table is the same on every machine for the same build."""

import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SEEDS = range(1, 31)
BOTS = ("play", "novice", "fight")
PLAYERS = ("play", "novice")  # play until the level ends
LEVELS = range(1, 20)
FIGHT_STEPS = 18000
PLAYER_STEPS = 18000
LONG_STEPS = 36000
LONG_KILLS = 15


def objective(level):
    path = os.path.join(ROOT, "data", "levels", "level%02d.txt" % level)
    with open(path, "rb") as f:
        for line in f.read().decode("ascii", "replace").splitlines()[1:]:
            if len(line) < 2 or line[1] != ":":
                break
            digits = "".join(c for c in line[2:] if c.isdigit())
            if line[0] == "K":
                return "kill %s" % digits
            if line[0] == "S":
                return "survive %s s" % digits
            if line[0] == "C":
                return "chase %s s" % digits
    return "none"


def step_limit(level):
    """The runner's default for a player bot: 18000 steps (five minutes of
    level time), 36000 on kill levels of 15 kills or more."""
    goal = objective(level)
    if goal.startswith("kill ") and int(goal.split()[1]) >= LONG_KILLS:
        return LONG_STEPS
    return PLAYER_STEPS


def play(sim, level, bot, seed):
    args = [sim, "--level", str(level), "--bot", bot, "--seed", str(seed), "--threads", "0",
            "--json"]
    if bot not in PLAYERS:
        args += ["--steps", str(FIGHT_STEPS)]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    return level, bot, seed, json.loads(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", default=os.path.join(ROOT, "build", "shurivex-sim"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "levels.md"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    runs = [(level, bot, seed) for level in LEVELS for bot in BOTS for seed in SEEDS]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for level, bot, seed, report in pool.map(lambda r: play(args.sim, *r), runs):
            results[(level, bot, seed)] = report

    n = len(SEEDS)
    lines = [
        "# The difficulty curve",
        "",
        "Written by `tools/levels/difficulty.py`: every level played by the runner's",
        "bots on seeds %d to %d, inline (`--threads 0`). The play bot plays to win" % (SEEDS[0], SEEDS[-1]),
        "(`--bot play`: within the level's step limit, the runner's default, and",
        "on survive and chase levels within their clock); the novice bot plays the same way with a person's",
        "limits (`--bot novice`: it acts 250 ms late, aims without leading, throws",
        "once a second at most and dodges no single rock; see the README); the",
        "fight bot hunts the nearest guard and throws at it for %d steps. Times" % FIGHT_STEPS,
        "are level clock seconds of the play bot's wins. The step limit is %d steps" % PLAYER_STEPS,
        "(%d minutes of level time), %d (%d minutes) on kill levels of %d kills or more." % (
            PLAYER_STEPS // 3600, LONG_STEPS, LONG_STEPS // 3600, LONG_KILLS),
        "",
        "| Level | Objective | Step limit | Play bot wins | Median time to win | Novice bot wins | Fight bot wins |",
        "|---|---|---|---|---|---|---|",
    ]
    for level in LEVELS:
        plays = [results[(level, "play", s)] for s in SEEDS]
        wins = [r for r in plays if r["won"]]
        novices = sum(1 for s in SEEDS if results[(level, "novice", s)]["won"])
        fights = sum(1 for s in SEEDS if results[(level, "fight", s)]["won"])
        median = "%.1f s" % statistics.median(r["level_time"] for r in wins) if wins else "-"
        lines.append("| %d | %s | %d | %d / %d | %s | %d / %d | %d / %d |" % (
            level, objective(level), step_limit(level), len(wins), n, median, novices, n,
            fights, n))
        print(lines[-1], file=sys.stderr)
    with open(args.out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
