#!/usr/bin/env python3
"""A process's share of one core over a while, its threads together.

Usage: process_cpu.py PID SECONDS

Reads the process's user and system time from /proc/PID/stat before and after
sleeping SECONDS, and prints "cpu_percent P" and "seconds S": the processor
time over the wall time, in per cent of one core.
"""
import os
import sys
import time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are the 14th and 15th fields; the first two precede ')'.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    used, wall = cpu_seconds(pid) - start_cpu, time.monotonic() - start
    print(f"cpu_percent {100.0 * used / wall:.1f}")
    print(f"seconds {wall:.1f}")


if __name__ == "__main__":
    main()
