#!/usr/bin/env python3
"""Writes docs/benchmarks.md from the results bench.sh leaves in a folder.

Usage: bench_report.py RESULTS_DIR OUTPUT_MD

Reads the Google Benchmark JSON files (median aggregates of repeated,
interleaved runs), the game step lines of game_step_bench, shurivex-sim's
reports and the allocation test's output. Standard library only.
"""
import json
import os
import platform
import re
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frame_report import section as whole_frame_section  # noqa: E402


def load_gbench(folder, name):
    """{run_name: median aggregate entry} of one program's JSON output."""
    path = os.path.join(folder, name + ".json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    medians = {}
    for b in data.get("benchmarks", []):
        if b.get("aggregate_name") == "median":
            medians[b["run_name"]] = b
    return medians


def ns(entry, field):
    """A time of an entry in nanoseconds."""
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[entry.get("time_unit", "ns")]
    return entry[field] * scale


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip().startswith("{")]


def fmt(value, digits=1):
    if value is None:
        return "–"
    return f"{value:,.{digits}f}"


def verdict(ok):
    return "met" if ok else "**missed**"


def machine():
    model = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    try:
        compiler = subprocess.run(["g++", "--version"], capture_output=True, text=True).stdout
        compiler = compiler.splitlines()[0]
    except OSError:
        compiler = "unknown"
    cores = os.cpu_count()
    usable = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else cores
    load = os.getloadavg() if hasattr(os, "getloadavg") else (0, 0, 0)
    return model, cores, usable, compiler, load


class Report:
    def __init__(self, folder):
        self.folder = folder
        self.lines = []
        self.goals = []  # (area, goal, figures, met)

    def add(self, text=""):
        self.lines.append(text)

    def table(self, header, rows):
        self.add("| " + " | ".join(header) + " |")
        self.add("|" + "|".join("---" for _ in header) + "|")
        for row in rows:
            self.add("| " + " | ".join(str(c) for c in row) + " |")
        self.add()

    def goal(self, area, goal, figures, met):
        self.goals.append((area, goal, figures, met))


def rigid_bodies(r):
    m = load_gbench(r.folder, "rigid_bodies_bench")
    if not m:
        return
    r.add("## Rigid bodies against Box2D 2.4 and Chipmunk2D 7")
    r.add()
    r.add("A row of rooms, each with a 14 x 1 ground block and ten 0.3 x 0.3 crates of density 1 "
          "dropped onto it in two staggered layers; gravity 5, friction 0.5, restitution 0.3 "
          "(Chipmunk: the square root on each shape), no sleeping, 1/60 s steps on one thread. "
          "Ours: real `Room_c` objects (built empty, then given the block and crates), each step "
          "the world step's room phase, `begin_step`, the play loop's pair search and its "
          "batches of pairs, through the task scheduler with no "
          "workers. Each repetition builds the scene, settles it for 600 steps and times the "
          "next 300. Processor time per step divided by the crates (body-step) and by the "
          "pairs touching at the end of the window; medians of the repetitions.")
    r.add()
    names = [("ours", "ours/n:{n}/iterations:300"),
             ("Box2D 1 it.", "box2d/n:{n}/defaults:0/iterations:300"),
             ("Chipmunk 1 it.", "chipmunk/n:{n}/defaults:0/iterations:300"),
             ("Box2D 8+3", "box2d/n:{n}/defaults:1/iterations:300"),
             ("Chipmunk 10", "chipmunk/n:{n}/defaults:1/iterations:300")]
    rows, pair_rows = [], []
    for n in (50, 200, 1000):
        per_body, per_pair = [], []
        for _, key in names:
            e = m.get(key.format(n=n))
            if e is None:
                per_body.append(None)
                per_pair.append(None)
                continue
            t = ns(e, "cpu_time")
            per_body.append(t / e["bodies"])
            touching = e.get("touching", 0)
            per_pair.append(t / touching if touching else None)
        cheaper = min(v for v in per_body[1:3] if v is not None)
        ratio = per_body[0] / cheaper if per_body[0] else None
        rows.append([n] + [fmt(v, 0) for v in per_body] + [fmt(ratio, 2)])
        touching = [m.get(key.format(n=n), {}).get("touching") for _, key in names]
        pair_rows.append([n] + [fmt(v, 0) for v in per_pair] +
                         ["/".join(str(int(t)) if t else "–" for t in touching)])
        r.goal("Rigid bodies", f"ours below the cheaper one-iteration peer, N = {n}",
               f"{per_body[0]:.0f} vs {cheaper:.0f} ns per body-step ({ratio:.2f} x)",
               ratio is not None and ratio < 1.0)
    r.add("Nanoseconds per body-step:")
    r.add()
    r.table(["N"] + [n for n, _ in names] + ["ours / cheaper 1-it. peer"], rows)
    r.add("Nanoseconds per touching pair (and the touching pairs of each):")
    r.add()
    r.table(["N"] + [n for n, _ in names] + ["touching pairs"], pair_rows)


def characters(r):
    m = load_gbench(r.folder, "characters_bench")
    if not m:
        return
    r.add("## Characters against the bare loop")
    r.add()
    r.add("M guards standing each on its own block. Timed: `Character_c::update` of all M "
          "(points, links, standing, hat, the guard's checks); the bare loop does only the 18 "
          "integrations and 6 x 25 link corrections of the same figures with the same "
          "routines. `begin_step` and the guard-block pairs run between the timed parts. "
          "Thread processor time, medians.")
    r.add()
    rows = []
    for count in (1, 40, 400):
        full = m.get(f"character_update/m:{count}/manual_time")
        bare = m.get(f"bare_loop/m:{count}/manual_time")
        if not full or not bare:
            continue
        f, b = ns(full, "real_time") / count, ns(bare, "real_time") / count
        rows.append([count, fmt(f, 0), fmt(b, 0), fmt(f / b, 2), int(full.get("standing", 0))])
        r.goal("Characters", f"update within 2 x the bare loop, M = {count}",
               f"{f:.0f} vs {b:.0f} ns per guard ({f / b:.2f} x)", f / b <= 2.0)
    r.table(["M", "update ns / guard", "bare loop ns / guard", "ratio", "standing at the end"],
            rows)


def game_step(r):
    runs = read_lines(os.path.join(r.folder, "game_step.jsonl"))
    if not runs:
        return
    r.add("## The game step of every level")
    r.add()
    steps = runs[0]["steps"]
    r.add(f"`game_step_bench`: the game object as `shurivex-sim` builds it, the fight bot at the "
          f"controls, the warm-up steps left out, then {steps} steps timed (the frame's "
          f"update divided by the steps it ran, as `shurivex-sim` does). Wall time in "
          f"milliseconds, the median over the repetitions of each run's mean and maximum; "
          f"'cpu max' is the main thread's processor time of the longest step inline, which "
          f"a preemption by the machine's other users does not inflate. Plot: "
          f"[step_times.png](step_times.png).")
    r.add()
    by = {}
    for run in runs:
        by.setdefault((run["level"], run["threads"]), []).append(run)

    def med(level, threads, field):
        values = [x[field] for x in by.get((level, threads), [])]
        return statistics.median(values) if values else None

    rows = []
    worst_mean, worst_max, worst_cpu_max = (0, 0), (0, 0), (0, 0)
    ratio1, ratio2 = [], []
    for level in sorted({k[0] for k in by}):
        m0, m1, m2 = (med(level, t, "mean_ms") for t in (0, 1, 2))
        x0, x1, x2 = (med(level, t, "max_ms") for t in (0, 1, 2))
        c0 = med(level, 0, "cpu_max_ms")
        cm0 = med(level, 0, "cpu_mean_ms")
        rows.append([level, fmt(m0, 3), fmt(cm0, 3), fmt(x0, 2), fmt(c0, 2), fmt(m1, 3),
                     fmt(x1, 2), fmt(m2, 3), fmt(x2, 2),
                     fmt(m1 / m0 if m0 and m1 else None, 2),
                     fmt(m2 / m1 if m1 and m2 else None, 2),
                     int(med(level, 0, "pairs_max") or 0)])
        if m0 is not None and m0 > worst_mean[1]:
            worst_mean = (level, m0)
        if x0 is not None and x0 > worst_max[1]:
            worst_max = (level, x0)
        if c0 is not None and c0 > worst_cpu_max[1]:
            worst_cpu_max = (level, c0)
        if m0 and m1:
            ratio1.append((m1 / m0, level))
        if m1 and m2:
            ratio2.append((m2 / m1, level))
    r.table(["level", "mean t0", "cpu mean t0", "max t0", "cpu max t0", "mean t1", "max t1",
             "mean t2", "max t2", "t1 / t0", "t2 / t1", "pairs (most)"], rows)
    r.goal("Game step", "mean step of every level under 1 ms inline",
           f"worst: level {worst_mean[0]}, {worst_mean[1]:.3f} ms", worst_mean[1] < 1.0)
    r.goal("Game step", "no step over 4 ms (inline, wall time)",
           f"longest: level {worst_max[0]}, {worst_max[1]:.2f} ms wall; longest in processor "
           f"time: level {worst_cpu_max[0]}, {worst_cpu_max[1]:.2f} ms", worst_max[1] <= 4.0)
    r.goal("Game step", "no step over 4 ms of processor time (inline)",
           f"longest: level {worst_cpu_max[0]}, {worst_cpu_max[1]:.2f} ms",
           worst_cpu_max[1] <= 4.0)
    if ratio1:
        worst = max(ratio1)
        r.goal("Game step", "one worker within 1.2 x of inline (every level)",
               f"worst: level {worst[1]}, {worst[0]:.2f} x; median over levels "
               f"{statistics.median(x for x, _ in ratio1):.2f} x", worst[0] <= 1.2)
    if ratio1:
        worst = max(ratio1)
        default = max(1, (os.cpu_count() or 2) - 1)
        r.goal("Game step", f"the default thread count ({default} worker(s) here) no slower "
               "than inline on any level's mean",
               f"worst: level {worst[1]}, {worst[0]:.2f} x", default != 1 or worst[0] <= 1.0)
    heavy = [(x, level) for x, level in ratio2 if level in (5, 14)]
    if heavy:
        r.goal("Game step", "two workers beat one on the heaviest levels (5 and 14)",
               "; ".join(f"level {level}: {x:.2f} x" for x, level in sorted(heavy, key=lambda p: p[1])),
               all(x < 1.0 for x, _ in heavy))
    if ratio2:
        worst = max(ratio2)
        r.goal("Game step", "two workers never slower than one",
               f"worst: level {worst[1]}, {worst[0]:.2f} x; median over levels "
               f"{statistics.median(x for x, _ in ratio2):.2f} x", worst[0] <= 1.0)

    sims = read_lines(os.path.join(r.folder, "sim.jsonl"))
    if sims:
        r.add("`shurivex-sim --bot fight --threads 0` over the same number of steps (warm-up "
              "included, so its longest step also counts the opening frames):")
        r.add()
        rows = [[s["level"], s["steps"], fmt(s["ms_per_step"], 3), fmt(s["max_step_ms"], 2),
                 s["rooms"], s["objects"], f"{s['kills']} / {s['kill_target']}",
                 "won" if s["won"] else ("lost" if s["lost"] else
                                         ("dead" if not s["hero_alive"] else "playing"))]
                for s in sims]
        r.table(["level", "steps", "ms per step (whole run)", "longest step ms", "rooms",
                 "objects", "kills", "outcome"], rows)


def ghost_step(r):
    runs = read_lines(os.path.join(r.folder, "ghost_step.jsonl"))
    if not runs:
        return
    def mean(ghost):
        means = [x["mean_ms"] for x in runs if x.get("ghost", False) == ghost]
        return statistics.median(means) if means else None
    alone, beside = mean(False), mean(True)
    if alone is None or beside is None or alone <= 0:
        return
    ratio = beside / alone
    r.add("## A ghost beside the player")
    r.add()
    r.add(f"Level 19 with the fight bot on {runs[0]['threads']} worker(s), while a best run's "
          "ghost (the level's winning replay) is made beside it on its own thread, as the game "
          "makes one when a level with a best run starts: median of the repetitions' mean step.")
    r.add()
    r.table(["ghost", "mean step ms", "ratio"],
            [["none", fmt(alone, 4), "1.00"], ["made beside", fmt(beside, 4), f"{ratio:.2f}"]])
    r.goal("Ghosts", "level 19's mean step with a ghost made beside it within 1.1 x of without",
           f"{ratio:.2f} x", ratio <= 1.1)


def tasks(r):
    m = load_gbench(r.folder, "tasks_bench")
    if not m:
        return
    r.add("## Task scheduler against oneTBB")
    r.add()
    one = m.get("one_task")
    task_ns = ns(one, "cpu_time") if one else None
    r.add(f"Submit a batch and drain it (a barrier, a signal and the wait), against "
          f"`tbb::task_group` `run` and `wait` in an arena of the same worker threads plus "
          f"the caller. Wall time per batch in microseconds, medians; one task's work alone "
          f"takes {fmt(task_ns, 0)} ns of processor time.")
    r.add()
    rows = []
    for workers in (1, 2):
        for count in (0, 100, 1000):
            o = m.get(f"ours/workers:{workers}/tasks:{count}/real_time")
            t = m.get(f"tbb_group/workers:{workers}/tasks:{count}/real_time")
            if not o or not t:
                continue
            ou, tu = ns(o, "real_time") / 1e3, ns(t, "real_time") / 1e3
            ratio = ou / tu if tu > 0 else None
            rows.append([workers, count, fmt(ou, 2), fmt(tu, 2), fmt(ratio, 2)])
            if count == 0:
                r.goal("Tasks", f"empty drain under 10 us, {workers} worker(s)",
                       f"{ou:.2f} us", ou < 10.0)
            else:
                r.goal("Tasks", f"{count} tasks within 1.5 x of oneTBB, {workers} worker(s)",
                       f"{ou:.1f} vs {tu:.1f} us ({ratio:.2f} x)", ratio is not None and
                       ratio <= 1.5)
    r.table(["workers", "tasks", "ours us", "oneTBB us", "ratio"], rows)
    idle_rows = []
    for workers in (1, 2):
        for rest in (0, 1):
            b = m.get(f"idle_workers_at_60_fps/workers:{workers}/rest:{rest}/iterations:120/real_time")
            if not b or "idle_core_percent_per_worker" not in b:
                continue
            percent = b["idle_core_percent_per_worker"]
            idle_rows.append([workers, "sleep at once" if rest else "poll, then sleep",
                              fmt(percent, 2)])
            if rest:
                r.goal("Tasks", f"idle workers at 60 frames a second under 2 % of a core each, "
                       f"{workers} worker(s)", f"{percent:.2f} %", percent < 2.0)
    if idle_rows:
        r.add("Between frames at 60 a second, after a burst of 100 tasks: what the idle "
              "workers burn while the frame waits, in per cent of one core per worker. The "
              "world step tells its workers to sleep at once when it ends.")
        r.add()
        r.table(["workers", "after the burst", "per cent of a core per worker"], idle_rows)


def allocation(r):
    status_path = os.path.join(r.folder, "allocation.status")
    if not os.path.exists(status_path):
        return
    with open(status_path) as f:
        status = f.read().strip()
    with open(os.path.join(r.folder, "allocation.txt")) as f:
        lines = [l.strip() for l in f if l.startswith("level ")]
    r.add("## No allocation in the step")
    r.add()
    r.add("`tests/game/allocation_test.cpp` replaces the global `operator new` with a counting "
          "one and plays levels with guards, blocks and crates through the game object with "
          "inline tasks (so every room and pair task runs on the counted thread) for 600 "
          "steps after a 600-step settling: the guards wait for the first key, the crates lie "
          "on the blocks, nothing is thrown. Then a fight: the play bot on a kill level for "
          "600 steps from the hero's arrival, throwing at the guards while they throw back; "
          "what it makes comes from the pools set aside at the level start. "
          f"Result: **{status}**.")
    r.add()
    for line in lines:
        r.add(f"- {line}")
    r.add()
    r.goal("Allocation", "a step allocates nothing, steady or in a fight",
           "; ".join(lines) or status,
           status == "passed")


def rendering(r):
    m = load_gbench(r.folder, "render_bench")
    if not m:
        return
    r.add("## Rendering on the processor")
    r.add()
    r.add("Batching only (the replay into the null backend that empties the batches runs "
          "outside the clock); thread processor time, medians.")
    r.add()
    rows = []
    for mode, label in ((5, "triangle strips of 4, joined"), (6, "triangle fans of 4"),
                        (3, "line strips of 4")):
        e = m.get(f"add_vertex_cost/mode:{mode}/manual_time")
        if e:
            calls = 12000
            rows.append([label, fmt(ns(e, "real_time") / calls, 2),
                         int(e.get("stored_vertices", 0))])
    r.table(["primitive", "ns per call", "vertices stored per 12,000 calls"], rows)
    e = m.get("level16_frame/manual_time")
    if e:
        us = ns(e, "real_time") / 1e3
        v = e.get("vertices", 0)
        r.add(f"One play frame of level 16 ten seconds in (idle bot, "
              f"{int(e.get('visible_rooms', 0))} visible rooms): **{us:.1f} us** to batch "
              f"{int(v)} vertices in {int(e.get('commands', 0))} commands "
              f"({us * 1e3 / v if v else 0:.1f} ns per vertex).")
        r.add()


def whole_frame(r):
    lines = whole_frame_section(r.folder)
    r.lines += lines


def textures_and_rooms(r):
    m = load_gbench(r.folder, "texgen_bench")
    if m:
        r.add("## Textures")
        r.add()
        r.add("Each play texture at qualities 0, 1 and 2 (processor time, medians, "
              "microseconds):")
        r.add()
        per = {}
        labels = {}
        for name, e in m.items():
            g = re.match(r"generate_one/texture:(\d+)/quality:(\d)", name)
            if g:
                per.setdefault(int(g.group(1)), {})[int(g.group(2))] = ns(e, "cpu_time") / 1e3
                labels[int(g.group(1))] = e.get("label", "")
        rows = [[t, labels[t], fmt(q.get(0), 0), fmt(q.get(1), 0), fmt(q.get(2), 0)]
                for t, q in sorted(per.items())]
        r.table(["texture", "use", "low", "medium", "high"], rows)
        e = m.get("generate_play_set")
        if e:
            ms = ns(e, "cpu_time") / 1e6
            r.add(f"The whole play set at high quality: **{ms:.1f} ms** on one core.")
            r.add()
            r.goal("Textures", "play set at high quality under 250 ms", f"{ms:.1f} ms",
                   ms < 250.0)
        e = m.get("generate_story_picture")
        if e:
            r.add(f"The story picture: {ns(e, 'cpu_time') / 1e6:.1f} ms.")
            r.add()
    m = load_gbench(r.folder, "rooms_bench")
    if m:
        r.add("## Room builds")
        r.add()
        r.add("Every room of each level's grid built from the level's layout (read once, as "
              "the room set does) and destroyed; mean per room from the processor time, and "
              "the dearest room (its least processor time over the iterations).")
        r.add()
        rows, worst = [], (0, 0.0)
        for level in range(1, 21):
            e = m.get(f"build_level_rooms/level:{level}")
            if not e:
                continue
            rooms = e["rooms"]
            mean_us = ns(e, "cpu_time") / 1e3 / rooms
            slow = e["slowest_room_us"]
            rows.append([level, int(rooms), int(e["objects"]), fmt(mean_us, 1), fmt(slow, 1)])
            if slow > worst[1]:
                worst = (level, slow)
        r.table(["level", "rooms", "objects", "mean us per room", "slowest room us"], rows)
        r.goal("Rooms", "every room built in under 1 ms",
               f"slowest: level {worst[0]}, {worst[1]:.0f} us", worst[1] < 1000.0)


def main():
    folder, output = sys.argv[1], sys.argv[2]
    r = Report(folder)
    model, cores, usable, compiler, load = machine()
    run_seconds = ""
    run_file = os.path.join(folder, "run.txt")
    if os.path.exists(run_file):
        with open(run_file) as f:
            run_seconds = f.read().split()[-1]
    body = Report(folder)
    for section in (rigid_bodies, characters, game_step, ghost_step, tasks, allocation, rendering,
                    whole_frame, textures_and_rooms):
        section(body)
    r.add("# Benchmarks")
    r.add()
    r.add("Written by `./bench.sh` (release build in `build/bench`; `./bench.sh --quick` for a "
          "shorter run). The machines are shared and noisy: every figure is the median of "
          "repeated runs whose repetitions are interleaved with the other benchmarks of the "
          "same program, comparisons are ratios within one run, and single-threaded "
          "figures use processor time where the wall clock would count the other users' "
          "load.")
    r.add()
    r.table(["machine", ""], [
        ["processor", model],
        ["cores", f"{cores} ({usable} usable by this process)"],
        ["compiler", compiler],
        ["system", f"{platform.system()} {platform.release()}"],
        ["load average when the report was written", " / ".join(f"{x:.1f}" for x in load)],
        ["run time of the benchmarks", f"{run_seconds} s" if run_seconds else "–"],
    ])
    r.add("## Goals")
    r.add()
    r.table(["area", "goal", "figures", "result"],
            [[a, g, f, verdict(ok)] for a, g, f, ok in body.goals])
    r.lines += body.lines
    notes = os.path.join(os.path.dirname(os.path.abspath(__file__)), "benchmark_notes.md")
    if os.path.exists(notes):
        with open(notes) as f:
            r.add(f.read().rstrip())
    with open(output, "w") as f:
        f.write("\n".join(r.lines).rstrip() + "\n")


if __name__ == "__main__":
    main()
