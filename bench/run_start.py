#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What `./run` adds to a start once Slate is built: the whole process of `./run PROGRAM
--headless ...` against the same program run directly, and twenty starts at the same moment.

bench/run_start.py [--runs N]    (builds build-release first through ./run itself)
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEYS = ["quosheet", "--headless", "--keys", "{SPACE}"]


def wall_ms(command, cwd):
    start = time.perf_counter()
    subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=40)
    runs = parser.parse_args().runs
    run = os.path.join(ROOT, "run")
    program = os.path.join(ROOT, "build-release", "bin", "quosheet")
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([run, "--help"], cwd=folder, stdout=subprocess.DEVNULL, check=True)
        through_run, direct = [], []
        for _ in range(runs):  # in turn, so a drift of the machine's speed hits both alike
            through_run.append(wall_ms([run] + KEYS, folder))
            direct.append(wall_ms([program] + KEYS[1:], folder))
        extra = [a - b for a, b in zip(through_run, direct)]
        starts = [subprocess.Popen([run] + KEYS, cwd=folder, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE) for _ in range(20)]
        statuses = [p.wait() for p in starts]
        said = sum(1 for p in starts if p.stderr.read())
    print(f"./run quosheet --headless: median {statistics.median(through_run):.1f} ms, "
          f"the program alone {statistics.median(direct):.1f} ms, "
          f"./run adds a median {statistics.median(extra):.1f} ms (target: under 30 ms), {runs} runs each")
    print(f"20 starts at once: statuses {sorted(set(statuses))} (0 or 10 expected), "
          f"{said} printed anything on standard error")


if __name__ == "__main__":
    main()
