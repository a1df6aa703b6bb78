#!/usr/bin/env python3
"""The companion's commands as whole processes, against their peers.

Each command runs RUNS times in a scratch folder holding the year of 365
days (korvane_screen_model prepare), its printouts in LPT1 and a change
journal; the figures are the median wall time from spawn to exit and the
peak resident memory (ru_maxrss, through /usr/bin/time). The peers: an empty C++ program for the
start-up, and korvane_plain_cairo setting the same printer file in the
same font for print --pdf. journal verify runs on journals of 1, 10 and
100 years of daily saves.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def peak_memory(argv, cwd):
    """ru_maxrss of the command as a child of GNU time: a child of this
    script would count the script's own memory from before its exec."""
    with tempfile.NamedTemporaryFile("r") as report:
        subprocess.run(["/usr/bin/time", "-o", report.name, "-f", "%M"] + argv, cwd=cwd, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return int(report.read().split()[-1])


def measure(argv, cwd, runs):
    walls = []
    for _ in range(runs):
        start = time.perf_counter()
        child = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, _ = os.wait4(child.pid, 0)
        walls.append(time.perf_counter() - start)
        if os.waitstatus_to_exitcode(status) != 0:
            raise SystemExit(f"{' '.join(argv)} ended with {os.waitstatus_to_exitcode(status)}")
    return statistics.median(walls) * 1000, max(peak_memory(argv, cwd) for _ in range(3))


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--build", default=os.path.join(root, "build-bench"))
    p.add_argument("--runs", type=int, default=30)
    p.add_argument("--tool", help="another korvane-tool to measure (default: the one of --build)")
    a = p.parse_args()
    tool = a.tool or os.path.join(a.build, "korvane-tool")
    model = os.path.join(a.build, "korvane_screen_model")
    scratch = tempfile.mkdtemp(prefix="korvane-tool-bench-")
    try:
        year = os.path.join(scratch, "year")
        os.makedirs(year)
        subprocess.run([model, "prepare"], cwd=year, check=True)
        subprocess.run([model, "printouts"], cwd=year, check=True)
        subprocess.run([tool, "export", "--output", "days.csv"], cwd=year, check=True)

        empty = measure([os.path.join(a.build, "korvane_empty_program")], year, a.runs)
        print(f"{'what':34} {'ms':>7} {'KB':>7}  ratio to its peer")
        print(f"{'empty C++ program':34} {empty[0]:7.2f} {empty[1]:7d}")
        commands = [
            ("--version", ["--version"]),
            ("export (csv-de)", ["export", "--output", "out.csv"]),
            ("import days.csv --replace", ["import", "days.csv", "--replace"]),
            ("check", ["check"]),
        ]
        for name, argv in commands:
            wall, peak = measure([tool] + argv, year, a.runs)
            print(f"{name:34} {wall:7.2f} {peak:7d}  {wall / empty[0]:.2f}× time")

        cairo = measure([os.path.join(a.build, "korvane_plain_cairo"), "LPT1", "peer.pdf"], year, a.runs)
        pdf = measure([tool, "print", "--all", "--pdf", "out.pdf"], year, a.runs)
        print(f"{'small cairo program, 9 pages':34} {cairo[0]:7.2f} {cairo[1]:7d}")
        print(f"{'print --all --pdf, 9 pages':34} {pdf[0]:7.2f} {pdf[1]:7d}  "
              f"{pdf[0] / cairo[0]:.2f}× time, {pdf[1] / cairo[1]:.2f}× memory")

        base = None
        for years in (1, 10, 100):
            folder = os.path.join(scratch, f"journal{years}")
            os.makedirs(folder)
            subprocess.run([model, "prepare"], cwd=folder, check=True)
            subprocess.run([model, "journal", str(years)], cwd=folder, check=True)
            size = os.path.getsize(os.path.join(folder, "KORVA89.JRN"))
            # Its peer, korvane_plain_hashes, does the hashing verify must
            # do (every line, every state after an entry, the year file) and
            # nothing else; both run as often, one after the other.
            runs = max(3, a.runs // years)
            hashes = measure([os.path.join(a.build, "korvane_plain_hashes"), "KORVA89.JRN", "KORVA89.DAT"], folder, runs)
            wall, peak = measure([tool, "journal", "verify"], folder, runs)
            base = base or (wall, peak)
            print(f"{f'its hashing alone, {years} years':34} {hashes[0]:7.2f} {hashes[1]:7d}")
            print(f"{f'journal verify, {years} years ({size // 1024} KB)':34} {wall:7.2f} {peak:7d}  "
                  f"{wall / hashes[0]:.2f}× its hashing, "
                  f"{wall / base[0]:.1f}× the time of one year, {peak - base[1]:+d} KB")
    finally:
        shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
