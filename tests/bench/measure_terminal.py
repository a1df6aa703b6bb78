#!/usr/bin/env python3
"""Measures the real program in a pseudo-terminal of 80x25.

Runs build/korvane (or the binary given) in scratch folders on a prepared
travel year and sends keys one at a time. For every key it counts the bytes
the program writes to the terminal and the CPU time the program spends on
it (the kernel's per-task run time, /proc/PID/schedstat). The same keys run
through the screen model (korvane_screen_model replay) give the cells that
actually changed and what a plain repaint of only those cells costs; the
figures are printed as ratios against that and against a full repaint.

Runs: the start-up; paging through all 365 days in the editor (Z back to
day 1, V forward to day 365); paging through the logbook; and a whole
evening's work (editor with a new day, all three reports shown and printed,
the parameter screen) for the peak resident memory.

Printer output goes to LPT1, a plain file in each scratch folder.
"""

import argparse
import fcntl
import os
import pty
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

ENTER = "\r"


def cpu_ns(pid):
    """CPU time the task has run, in nanoseconds."""
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def sleeping(pid):
    """True while the program waits (for a key, or in a pause)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "S"
    except OSError:
        return True


# The processor every measured process runs on (the program, its peer and
# the floor), and the script on the others: on a virtual machine the
# processors differ in speed from moment to moment, and a program and a
# floor that each ran where the scheduler put them measured up to three
# times apart in the same minute. None where there is only one.
MEASURED_CPU = None


def choose_processors():
    global MEASURED_CPU
    allowed = sorted(os.sched_getaffinity(0))
    if len(allowed) > 1:
        MEASURED_CPU = allowed[-1]
        os.sched_setaffinity(0, set(allowed[:-1]))


class Session:
    """The program in a pseudo-terminal, in folder."""

    def __init__(self, binary, folder, quiet, argv=None):
        argv = argv or [binary]
        self.quiet = quiet
        self.closed = False
        self.peak_kb = 0
        ready_r, ready_w = os.pipe()
        go_r, go_w = os.pipe()
        env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", LINES="25", COLUMNS="80")
        pid, fd = pty.fork()
        if pid == 0:
            os.close(ready_r)
            os.close(go_w)
            if MEASURED_CPU is not None:
                os.sched_setaffinity(0, {MEASURED_CPU})
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.chdir(folder)
            # Ready; exec as soon as the parent has noted the moment and the
            # CPU time spent so far (read while this side waits, so that
            # the kernel's figure is up to date).
            os.write(ready_w, b"r")
            os.read(go_r, 1)
            os.execve(argv[0], argv, env)
            os._exit(127)
        os.close(ready_w)
        os.close(go_r)
        os.read(ready_r, 1)
        os.close(ready_r)
        while not sleeping(pid):
            time.sleep(0.0001)
        self.pid, self.fd = pid, fd
        self.exec_cpu = cpu_ns(pid)
        self.exec_ns = time.monotonic_ns()
        os.write(go_w, b"g")
        os.close(go_w)
        self.transcript = bytearray()

    def note_peak(self):
        """The peak resident memory of the program (not of the Python
        process it was forked from, which getrusage would report)."""
        try:
            with open(f"/proc/{self.pid}/status") as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        self.peak_kb = max(self.peak_kb, int(line.split()[1]))
        except OSError:
            pass

    def burst(self, first_timeout):
        """Reads what the program writes until it waits again: returns the
        byte count and the moment of the last byte (monotonic ns)."""
        count, last = 0, None
        ready, _, _ = select.select([self.fd], [], [], first_timeout)
        if not ready:
            return 0, None
        while True:
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:  # the program has ended and closed the terminal
                self.closed = True
                break
            if not chunk:
                self.closed = True
                break
            count += len(chunk)
            last = time.monotonic_ns()
            self.transcript += chunk
            while True:
                ready, _, _ = select.select([self.fd], [], [], self.quiet)
                if ready or sleeping(self.pid):
                    break
            if not ready:
                break
        return count, last

    def key(self, text, first_timeout=2.0):
        """Sends one key; returns (bytes written in answer, CPU ns)."""
        before = cpu_ns(self.pid)
        os.write(self.fd, text.encode("utf-8"))
        count, _ = self.burst(first_timeout)
        if self.closed:
            return count, None
        self.note_peak()
        return count, cpu_ns(self.pid) - before

    def finish(self):
        """Reads to the end; returns (exit code, rusage)."""
        while not self.closed:
            self.burst(2.0)
        _, status, usage = os.wait4(self.pid, 0)
        os.close(self.fd)
        return os.waitstatus_to_exitcode(status), usage


def prepare(model, folder, days):
    os.makedirs(folder)
    subprocess.run([model, "prepare", str(days)], cwd=folder, check=True)


def model_screens(model, prepared, scratch, name, keys):
    """The screens the model shows, grouped by the number of keys read
    before each: [changed cells, changed-cells bytes, full-repaint bytes,
    cheapest bytes]; the screens themselves go to NAME.screens."""
    folder = os.path.join(scratch, name + "-model")
    shutil.copytree(prepared, folder)
    out = subprocess.run([model, "replay", "".join(keys), os.path.join(scratch, name + ".screens")], cwd=folder,
                         check=False, capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"{name}: the screen model ended with {out.returncode}: {out.stderr}")
    screens = [[] for _ in range(len(keys) + 1)]
    for line in out.stdout.split("\n"):
        if line:
            k, cells, changed, full, cheapest = map(int, line.split())
            screens[k].append([cells, changed, full, cheapest])
    return screens


def total(screens):
    return [sum(s[i] for s in screens) for i in range(4)]


def run(binary, model, prepared, scratch, name, keys, quiet, peer=None):
    """Runs keys in the terminal and in the model, and with a peer the same
    screens drawn by plain ncurses and the floor (reading each key and
    writing the program's bytes for it); returns what was seen."""
    screens = model_screens(model, prepared, scratch, name, keys)
    if len(screens[0]) != 2:
        sys.exit(f"{name}: expected the start-up screen and the main menu before the first key")
    folder = os.path.join(scratch, name)
    shutil.copytree(prepared, folder)
    s = Session(binary, folder, quiet)
    start_bytes, start_end = s.burst(2.0)
    start_cpu = cpu_ns(s.pid)
    menu_bytes, menu_end = s.burst(3.0)
    menu_cpu = cpu_ns(s.pid)
    s.note_peak()
    per_key = []
    chunks = [bytes(s.transcript)]
    for i, k in enumerate(keys):
        cost = total(screens[i + 1])
        before = len(s.transcript)
        # A key the model answers with nothing to send waits less long.
        count, cpu = s.key(k, 2.0 if cost[1] > 0 else 0.2)
        chunks.append(bytes(s.transcript[before:]))
        per_key.append((k, count, cpu, cost))
    code, usage = s.finish()
    if code != 0:
        sys.exit(f"{name}: the program ended with exit code {code}")
    result = {
        "start": (start_bytes, (start_end - s.exec_ns) / 1e6, (start_cpu - s.exec_cpu) / 1e6, screens[0][0]),
        # The pause is 1000 ms of sleep; what lies beyond it is work.
        "menu": (menu_bytes, (menu_end - start_end) / 1e6 - 1000.0, (menu_cpu - start_cpu) / 1e6, screens[0][1]),
        "keys": per_key,
        "peak_kb": s.peak_kb,
        "user_ms": usage.ru_utime * 1000.0,
        "system_ms": usage.ru_stime * 1000.0,
        "transcript": bytes(s.transcript),
        "screen_groups": [len(g) for g in screens],
    }
    if peer:
        result["peer"] = run_peer(peer, scratch, name, keys, screens, quiet)
        # The CPU against the floor from a second run of the program, key by
        # key in turn with the floor, so that both meet the machine as it is
        # at that moment; the bytes are those of the first run (the same).
        paired = run_floor(peer, scratch, name, keys, chunks, quiet, (binary, prepared))
        result["floor"] = paired
        for i, cpu in enumerate(paired["program_cpu"]):
            k, count, _, cost = per_key[i]
            per_key[i] = (k, count, cpu, cost)
    return result


def run_peer(peer, scratch, name, keys, screens, quiet):
    """Plain ncurses drawing the model's screens: bytes per key, peak."""
    p = Session(peer, scratch, quiet, [peer, os.path.join(scratch, name + ".screens")])
    p.burst(2.0)
    p.burst(3.0)
    p.note_peak()
    sent = []
    for i, k in enumerate(keys):
        count, _ = p.key(k, 2.0 if total(screens[i + 1])[1] > 0 else 0.2)
        sent.append(count)
        if p.closed:
            break
    p.finish()
    return {"keys": sent, "peak_kb": p.peak_kb}


def run_floor(peer, scratch, name, keys, chunks, quiet, program):
    """The floor: one poll, one read and one write of the program's bytes
    per key; CPU per key. program (binary, prepared folder) runs once more
    beside it, each key sent to it and then to the floor: the CPU of both."""
    path = os.path.join(scratch, name + ".chunks")
    with open(path, "wb") as f:
        for c in chunks:
            f.write(struct.pack("<I", len(c)) + c)
    binary, prepared = program
    folder = os.path.join(scratch, name + "-paired")
    shutil.copytree(prepared, folder)
    s = Session(binary, folder, quiet)
    s.burst(2.0)
    s.burst(3.0)
    fl = Session(peer, scratch, quiet, [peer, "--bytes", path])
    fl.burst(2.0)
    cpus, program_cpus = [], []
    for i, k in enumerate(keys):
        wait = 2.0 if chunks[i + 1] else 0.2
        _, cpu = s.key(k, wait)
        program_cpus.append(cpu)
        _, cpu = fl.key(k, wait)
        cpus.append(cpu)
        if fl.closed or s.closed:
            break
    fl.finish()
    s.finish()
    return {"cpu": cpus, "program_cpu": program_cpus}


def count_system_calls(binary, model, prepared, scratch):
    """System calls per key, from strace: editor paging keys, and keys that
    change nothing on the screen. None without strace."""
    strace = shutil.which("strace")
    if not strace:
        return None
    keys = ["r"] + ["z"] * 40 + ["v"] * 40 + ["v"] * 3 + ["e", "e"]
    folder = os.path.join(scratch, "system-calls")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(prepared, folder)
    trace = os.path.join(scratch, "system-calls.trace")
    s = Session(strace, folder, 0.05, [strace, "-qq", "-o", trace, binary])
    s.burst(2.0)
    s.burst(3.0)
    for k in keys:
        s.key(k, 1.0)
    s.finish()
    with open(trace) as f:
        lines = [line for line in f if line and not line.startswith("+++") and not line.startswith("---")]
    reads = [i for i, line in enumerate(lines) if line.startswith("read(0,")]
    if len(reads) < len(keys):
        return None
    def per_key(first, last):
        calls, writes = [], []
        for n in range(first, last):
            segment = lines[reads[n]:reads[n + 1]]
            calls.append(len(segment))
            writes.append(sum(1 for line in segment if line.startswith("write(")))
        return calls, writes
    paging = per_key(1, 81)
    unchanged = per_key(81, 84)
    return {"paging": paging, "unchanged": unchanged}


def writer_time(model, scratch, name, r, first, last):
    """The program's screen writer in-process on the screens of keys first
    to last - 1 (0-based in the run's keys): bytes and microseconds per
    screen."""
    groups = r["screen_groups"]
    begin, end = sum(groups[:first + 1]), sum(groups[:last + 1])
    out = subprocess.run([model, "encode", os.path.join(scratch, name + ".screens"), str(begin), str(end)],
                         capture_output=True, text=True, check=False)
    if out.returncode != 0:
        return None
    sent, us, cold_us = out.stdout.split()
    return float(sent), float(us), float(cold_us)


def peers(r, first, last):
    """The peers' figures for keys first to last - 1 of a run."""
    if "peer" not in r:
        return None, None
    return r["peer"]["keys"][first:last], r["floor"]["cpu"][first:last]


def ratio(a, b):
    return a / b if b else float("inf")


def median(values):
    values = sorted(v for v in values if v is not None)
    return values[len(values) // 2] if values else None


def summary(title, keys, peer=None, floor=None):
    """Bytes, baselines and CPU over a list of per-key records; with the
    peers' figures for the same keys (lists of the same length)."""
    n = len(keys)
    sent = sum(k[1] for k in keys)
    cells = sum(k[3][0] for k in keys)
    changed = sum(k[3][1] for k in keys)
    full = sum(k[3][2] for k in keys)
    least = sum(k[3][3] for k in keys)
    worst = max(keys, key=lambda k: ratio(k[1], k[3][1]))
    cpus = sorted(k[2] for k in keys if k[2] is not None)
    print(f"{title}: {n} keys")
    print(f"  terminal bytes per key  {sent / n:7.1f}  (most {max(k[1] for k in keys)})")
    print(f"  changed cells per key   {cells / n:7.1f}")
    print(f"  changed-cells bytes     {changed / n:7.1f}  ratio {ratio(sent, changed):.2f} "
          f"(worst key {ratio(worst[1], worst[3][1]):.2f}: {worst[1]} bytes for {worst[3][0]} cells)")
    print(f"  full-repaint bytes      {full / n:7.1f}  ratio {ratio(sent, full):.3f} "
          f"(most {max(ratio(k[1], k[3][2]) for k in keys):.3f})")
    worst_least = max(keys, key=lambda k: ratio(k[1], k[3][3]) if k[1] else 0)
    print(f"  cheapest encoding       {least / n:7.1f}  ratio {ratio(sent, least):.3f} "
          f"(worst key {ratio(worst_least[1], worst_least[3][3]):.2f}: {worst_least[1]} bytes, cheapest "
          f"{worst_least[3][3]})")
    if peer:
        curses = sum(peer)
        above = [(k, p) for k, p in zip(keys, peer) if k[1] > p]
        print(f"  plain ncurses           {curses / n:7.1f}  ratio {ratio(sent, curses):.3f} "
              f"(worst key {max(ratio(k[1], p) if k[1] else 0 for k, p in zip(keys, peer)):.2f}; "
              f"{len(above)} of {n} keys above it)")
    if cpus:
        print(f"  CPU per key             median {cpus[len(cpus) // 2] / 1e3:.0f} us, "
              f"mean {sum(cpus) / len(cpus) / 1e3:.0f} us, "
              f"p99 {cpus[min(len(cpus) - 1, int(len(cpus) * 0.99))] / 1e3:.0f} us, "
              f"most {cpus[-1] / 1e3:.0f} us")
    if floor and median(floor):
        print(f"  CPU floor per key       median {median(floor) / 1e3:.0f} us (poll, read, the same bytes "
              f"written): ratio {ratio(median(k[2] for k in keys), median(floor)):.2f}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--binary", default=os.path.join(root, "build", "korvane"))
    p.add_argument("--model", default=os.path.join(root, "build-bench", "korvane_screen_model"))
    p.add_argument("--quiet", type=float, default=0.005,
                   help="seconds without output before the program's state is looked at")
    p.add_argument("--runs", default="paging,logbook,evening", help="which runs, comma-separated")
    p.add_argument("--peer", help="korvane_plain_curses: plain ncurses on the same screens, and the floor")
    p.add_argument("--keep", help="keep the scratch folders, transcripts and per-key figures here")
    a = p.parse_args()
    binary, model = os.path.abspath(a.binary), os.path.abspath(a.model)
    choose_processors()
    wanted = a.runs.split(",")

    scratch = os.path.abspath(a.keep) if a.keep else tempfile.mkdtemp(prefix="korvane-measure-")
    os.makedirs(scratch, exist_ok=True)
    try:
        full_year = os.path.join(scratch, "prepared-365")
        evening_year = os.path.join(scratch, "prepared-364")
        for folder in (full_year, evening_year):
            shutil.rmtree(folder, ignore_errors=True)
        prepare(model, full_year, 365)
        prepare(model, evening_year, 364)

        # From the last day back to the first and forward again.
        paging = ["r"] + ["z"] * 364 + ["v"] * 364 + ["e", "e"]
        # 365 days are 28 full pages and one line on page 29.
        logbook = ["f"] + [" "] * 28 + ["n", "e"]
        # The editor with a new 365th day, then each report shown and
        # printed, the parameter screen, the end.
        new_day = list("31.12." + ENTER + "87" + ENTER + "Lüdenscheid" + ENTER + "9.5" + ENTER + "z" + ENTER)
        evening = (["r"] + ["z"] * 5 + ["v"] * 5 + ["n"] + new_day + ["j", "e"]
                   + ["f"] + [" "] * 28 + ["j"]
                   + ["k", "j"]
                   + ["v"] + [" "] * 3 + ["j"]
                   + ["p", "e", "e"])

        runs = {}
        for name, prepared, keys in (("paging", full_year, paging), ("logbook", full_year, logbook),
                                     ("evening", evening_year, evening)):
            if name not in wanted:
                continue
            for leftover in (name, name + "-model"):
                shutil.rmtree(os.path.join(scratch, leftover), ignore_errors=True)
            runs[name] = run(binary, model, prepared, scratch, name, keys, a.quiet,
                             os.path.abspath(a.peer) if a.peer else None)
            if a.keep:
                with open(os.path.join(scratch, name + ".transcript"), "wb") as f:
                    f.write(runs[name]["transcript"])
                with open(os.path.join(scratch, name + ".keys.tsv"), "w") as f:
                    f.write("n\tkey\tbytes\tcpu_us\tchanged_cells\tchanged_cells_bytes\tfull_repaint_bytes"
                            "\tcheapest_bytes\tplain_ncurses_bytes\tfloor_cpu_us\n")
                    peer_keys = runs[name].get("peer", {}).get("keys", [])
                    floor_cpu = runs[name].get("floor", {}).get("cpu", [])
                    for i, (k, sent, cpu, cost) in enumerate(runs[name]["keys"], 1):
                        cpu_us = "" if cpu is None else f"{cpu / 1e3:.0f}"
                        curses = peer_keys[i - 1] if i <= len(peer_keys) else ""
                        fl = floor_cpu[i - 1] if i <= len(floor_cpu) else None
                        fl = "" if fl is None else f"{fl / 1e3:.0f}"
                        f.write(f"{i}\t{k!r}\t{sent}\t{cpu_us}\t{cost[0]}\t{cost[1]}\t{cost[2]}\t{cost[3]}"
                                f"\t{curses}\t{fl}\n")

        print(f"terminal measurement of {binary}")
        print("80x25 pseudo-terminal, TERM=xterm-256color; CPU is the program's own run time "
              "(user and kernel) from /proc/PID/schedstat")
        print()
        any_run = next(iter(runs.values()))
        print(f"start-up ({len(runs)} runs):")
        print("  exec -> start-up screen shown   wall "
              + ", ".join(f"{r['start'][1]:.1f}" for r in runs.values())
              + " ms; CPU " + ", ".join(f"{r['start'][2]:.1f}" for r in runs.values()) + " ms")
        print("  pause end -> main menu shown    wall "
              + ", ".join(f"{r['menu'][1]:.2f}" for r in runs.values())
              + " ms; CPU " + ", ".join(f"{r['menu'][2]:.2f}" for r in runs.values()) + " ms")
        for label, part in (("start-up screen", "start"), ("main menu", "menu")):
            sent, _, _, (cells, changed, full, _) = any_run[part]
            print(f"  {label}: {sent} bytes for {cells} changed cells; ratio {ratio(sent, changed):.2f} "
                  f"to changed-cells bytes ({changed}), {ratio(sent, full):.2f} to a full repaint ({full})")
        if "paging" in runs:
            r = runs["paging"]
            k0 = r["keys"][0]
            print()
            print(f"editor opened (R): {k0[1]} bytes for {k0[3][0]} changed cells; ratio "
                  f"{ratio(k0[1], k0[3][1]):.2f} to changed-cells bytes, {ratio(k0[1], k0[3][2]):.2f} to a full repaint; "
                  f"CPU {k0[2] / 1e3:.0f} us")
            summary("editor paging, Z from day 365 to day 1 and V back", r["keys"][1:729],
                    *peers(r, 1, 729))
            w = writer_time(model, scratch, "paging", r, 1, 729)
            if w:
                print(f"  screen writer alone     {w[1]:.1f} us per key (in-process, {w[0]:.1f} bytes), "
                      f"{w[2]:.1f} us with the caches emptied before it")
        if "logbook" in runs:
            r = runs["logbook"]
            k0 = r["keys"][0]
            print()
            print(f"logbook opened (F, page 1): {k0[1]} bytes for {k0[3][0]} changed cells; CPU {k0[2] / 1e3:.0f} us")
            summary("logbook, pages 2 to 29", r["keys"][1:29], *peers(r, 1, 29))
            w = writer_time(model, scratch, "logbook", r, 1, 29)
            if w:
                print(f"  screen writer alone     {w[1]:.1f} us per page (in-process, {w[0]:.1f} bytes), "
                      f"{w[2]:.1f} us with the caches emptied before it")
        if "evening" in runs:
            e = runs["evening"]
            print()
            typed = e["keys"][12:12 + len(new_day)]
            summary("editor field entry of the new day (typed characters and Enter)", typed,
                    *peers(e, 12, 12 + len(new_day)))
            print()
            summary("whole evening, every key", e["keys"], *peers(e, 0, len(e["keys"])))
            timed = [k for k in e["keys"] if k[2] is not None]
            for k in sorted(timed, key=lambda k: k[2], reverse=True)[:3]:
                print(f"  CPU {k[2] / 1e3:5.0f} us for key {k[0]!r} (key {e['keys'].index(k) + 1})")
        print()
        print("peak resident memory (VmHWM): "
              + ", ".join(f"{n} {r['peak_kb']} KB" for n, r in runs.items()))
        if any("peer" in r for r in runs.values()):
            print("  plain ncurses on the same screens: "
                  + ", ".join(f"{n} {r['peer']['peak_kb']} KB (ratio {ratio(r['peak_kb'], r['peer']['peak_kb']):.2f})"
                              for n, r in runs.items() if "peer" in r))
        if "paging" in wanted:
            calls = count_system_calls(binary, model, full_year, scratch)
            print()
            if calls is None:
                print("system calls per key: not counted (no strace)")
            else:
                c, w = calls["paging"]
                print(f"system calls per editor paging key (strace, 80 keys): median {median(c)}, most {max(c)}; "
                      f"writes median {median(w)}, most {max(w)}")
                c, w = calls["unchanged"]
                print(f"keys that change nothing on the screen (V at the last day, 3 keys): system calls "
                      f"{', '.join(map(str, c))}; writes {', '.join(map(str, w))}")
        print("CPU of the whole run, user + system: "
              + ", ".join(f"{n} {r['user_ms']:.0f} + {r['system_ms']:.0f} ms" for n, r in runs.items()))
    finally:
        if not a.keep:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
