#!/usr/bin/env python3
"""The whole frame's section of docs/benchmarks.md, from bench.sh's timedemos.

Usage: frame_report.py RESULTS_DIR OUTPUT_MD

Reads RESULTS_DIR/timedemo.jsonl (one line per run: the level, the screen and
the game's `-timedemo --json` object) and RESULTS_DIR/menu_idle.txt (the idle
menu's share of a core), and puts the section in place of the one OUTPUT_MD
holds (or at its end). bench_report.py calls `section` for a whole report.
Standard library only.
"""
import json
import os
import sys

HEADING = "## The whole frame under the software rasteriser"
SCREENS = (("window", "window 715 x 450"), ("full", "full screen 1280 x 800"))


def read_runs(folder):
    path = os.path.join(folder, "timedemo.jsonl")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip().startswith("{")]


def read_menu(folder):
    path = os.path.join(folder, "menu_idle.txt")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {k: float(v) for k, v in (line.split() for line in f if line.strip())}


def read_load(folder):
    path = os.path.join(folder, "frame_load.txt")
    if not os.path.exists(path):
        return ""
    with open(path) as f:
        return f.read().strip()


def row(text_cells):
    return "| " + " | ".join(text_cells) + " |"


def section(folder):
    runs = read_runs(folder)
    if not runs:
        return []
    menu = read_menu(folder)
    load = read_load(folder)
    lines = [HEADING, ""]
    lines.append(
        "`ShurivexRelease -timedemo levelNN.replay --json` (the committed winning replays of "
        "`tests/data/replays`) under a virtual X server of bench.sh's own, drawn by Mesa's "
        "software rasteriser (`LIBGL_ALWAYS_SOFTWARE=1`), high texture quality, default worker "
        "threads; every frame one 60th of a second of game time with nothing pacing the frames. "
        "The 1 % (0.1 %) low is the frame rate of the slowest 1 % (0.1 %) of the frames: "
        "their count over the time they took together. The game's own work is the main "
        "thread's update, draw (queuing) and GL submission; the driver's is the swap, where "
        "the rasteriser finishes the frame (on its own threads, sharing the two cores with "
        "the game's). 'other' is the frame's task barrier and the wait for the job thread's "
        "rooms. Times in ms, means per frame but for the worst frame and the 99th percentile."
        + (f" Load average while the timedemos ran: {load}." if load else ""))
    lines.append("")
    note = os.path.join(folder, "frame_note.md")
    if os.path.exists(note):
        with open(note) as f:
            lines += [f.read().strip(), ""]
    lines.append(row(["level", "screen", "frames", "mean fps", "1 % low", "0.1 % low",
                      "worst ms", "update", "draw", "submit", "own", "own p99", "swap",
                      "other", "own share"]))
    lines.append(row(["---"] * 15))
    for run in runs:
        f = run["figures"]
        own = f["update_ms"] + f["draw_ms"] + f["submit_ms"]
        frame = own + f["swap_ms"] + f["other_ms"]
        lines.append(row([
            str(run["level"]), dict(SCREENS)[run["screen"]], str(f["frames"]),
            f"{f['mean_fps']:.0f}", f"{f['low_1_fps']:.0f}", f"{f['low_01_fps']:.0f}",
            f"{f['worst_frame_ms']:.1f}", f"{f['update_ms']:.2f}", f"{f['draw_ms']:.2f}",
            f"{f['submit_ms']:.2f}", f"{own:.2f}", f"{f['own_p99_ms']:.2f}",
            f"{f['swap_ms']:.2f}", f"{f['other_ms']:.2f}",
            f"{100.0 * own / frame:.0f} %" if frame > 0 else "–"]))
    lines.append("")
    full = [r for r in runs if r["screen"] == "full"]
    goals = []
    if full:
        slowest = min(full, key=lambda r: r["figures"]["low_1_fps"])
        low = slowest["figures"]["low_1_fps"]
        goals.append(["1 % low at least 60 fps on every replay, full screen 1280 x 800",
                      f"lowest: level {slowest['level']}, {low:.0f} fps", low >= 60.0])
    if runs:
        worst = max(runs, key=lambda r: r["figures"]["own_p99_ms"])
        p99 = worst["figures"]["own_p99_ms"]
        goals.append(["the game's own work under 2 ms a frame at the 99th percentile",
                      f"highest: level {worst['level']} "
                      f"({dict(SCREENS)[worst['screen']]}), {p99:.2f} ms", p99 < 2.0])
    if "cpu_percent" in menu:
        share = menu["cpu_percent"]
        goals.append(["the idle menu full screen at most 25 % of a core",
                      f"{share:.0f} % over {menu.get('seconds', 0):.0f} s "
                      f"(the process, rasteriser threads included)", share <= 25.0])
    lines.append(row(["goal", "figures", "result"]))
    lines.append(row(["---"] * 3))
    for goal, figures, ok in goals:
        lines.append(row([goal, figures, "met" if ok else "**missed**"]))
    lines.append("")
    lines.append("Frame times over level 19's run, full screen: "
                 "[frame_times.png](frame_times.png).")
    lines.append("")
    return lines


def replace_section(text, new_lines):
    """The report with its whole-frame section (up to the next '## ') replaced."""
    lines = text.rstrip("\n").split("\n")
    if HEADING in lines:
        start = lines.index(HEADING)
        end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("## ")),
                   len(lines))
        lines[start:end] = new_lines
    else:
        lines += [""] + new_lines
    return "\n".join(lines).rstrip() + "\n"


def main():
    folder, output = sys.argv[1], sys.argv[2]
    new_lines = section(folder)
    if not new_lines:
        sys.exit("no timedemo results in " + folder)
    text = ""
    if os.path.exists(output):
        with open(output) as f:
            text = f.read()
    with open(output, "w") as f:
        f.write(replace_section(text, new_lines))


if __name__ == "__main__":
    main()
