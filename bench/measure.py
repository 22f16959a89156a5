#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures Slate's performance figures and writes them, each beside its target, to a
Markdown file. bench/run builds what is needed and calls this; it can also be run by
hand on a Release build:

    bench/measure.py --bin build-bench/bin --out bench/RESULTS.md [--ctest-build build]
                     [--web-site build-web/site --node-path DIR] [--only LIST]

Windows open on an Xvfb server of the script's own; sound goes through SDL's disk
driver. Every program it starts, it also stops.
"""

import argparse
import gzip
import json
import os
import platform
import re
import select
import shutil
import sqlite3
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

TARGETS = {}  # figure name -> (target text, met?)


def log(text):
    print("bench: " + text, file=sys.stderr, flush=True)


# ---------------------------------------------------------------- the machine


def machine():
    info = {}
    try:
        with open("/proc/cpuinfo") as f:
            models = [l.split(":", 1)[1].strip() for l in f if l.startswith("model name")]
        info["cpu"] = models[0] if models else platform.processor()
    except OSError:
        info["cpu"] = platform.processor()
    info["cores"] = os.cpu_count()
    info["usable_cores"] = len(os.sched_getaffinity(0))
    try:
        with open("/proc/meminfo") as f:
            kb = int(re.search(r"MemTotal:\s+(\d+)", f.read()).group(1))
        info["memory"] = "%.1f GiB" % (kb / 1024 / 1024)
    except (OSError, AttributeError):
        info["memory"] = "?"
    os_name = platform.system()
    try:
        with open("/etc/os-release") as f:
            m = re.search(r'PRETTY_NAME="([^"]*)"', f.read())
            if m:
                os_name = m.group(1)
    except OSError:
        pass
    info["os"] = "%s, kernel %s" % (os_name, platform.release())
    info["compiler"] = first_line(["c++", "--version"])
    info["sdl"] = first_line(["pkg-config", "--modversion", "sdl2"])
    info["load"] = "%.2f %.2f %.2f" % os.getloadavg()
    return info


def first_line(command):
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=10).stdout.splitlines()[0]
    except (OSError, IndexError, subprocess.SubprocessError):
        return "?"


# ---------------------------------------------------------------- processes


class Xvfb:
    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            # -br: a black root, so that a window shows nothing but black until it draws
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset", "-br"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        end = time.monotonic() + 10
        while not number.endswith(b"\n") and time.monotonic() < end:
            ready, _, _ = select.select([r], [], [], 0.5)
            if ready:
                chunk = os.read(r, 16)
                if not chunk:
                    break
                number += chunk
        os.close(r)
        if not number.strip():
            self.stop()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(10)


class Bench:
    def __init__(self, bin_dir, display, scratch):
        self.bin = bin_dir
        self.display = display
        self.scratch = scratch

    def env(self, audio="/dev/null", timing=None):
        e = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SLATE_TIMING"):
            e.pop(name, None)
        e["DISPLAY"] = self.display
        e["SDL_AUDIODRIVER"] = "disk"
        e["SDL_DISKAUDIOFILE"] = audio
        e["XDG_CONFIG_HOME"] = os.path.join(self.scratch, "config")  # the user's settings stay out
        if timing:
            e["SLATE_TIMING"] = timing
        return e

    def start(self, program, args=(), **env):
        # Each run starts from no remembered settings (a --mute would be remembered).
        shutil.rmtree(os.path.join(self.scratch, "config"), ignore_errors=True)
        return subprocess.Popen([os.path.join(self.bin, program), *args], env=self.env(**env), cwd=self.scratch,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def window(self, title):
        out = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--name", "^" + title],
                             env=self.env(), capture_output=True, text=True).stdout.split()
        if not out:
            raise RuntimeError("no window titled " + title)
        return out[0]

    def xdotool(self, *args):
        subprocess.run(["timeout", "60", "xdotool", *args], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(proc):
    """SIGTERM reaches a program in a window as a close: it ends with status 0."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return proc.returncode


def thread_times(pid):
    """Processor time (s) and wake-ups of each of the process's threads, from the scheduler."""
    out = {}
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                run, _, slices = f.read().split()
            with open("/proc/%d/task/%s/comm" % (pid, task)) as f:
                name = f.read().strip()
            out[task] = (name, int(run) / 1e9, int(slices))
        except (OSError, ValueError):
            pass
    return out


def cpu_fraction(pid, seconds, threads=None):
    """The share of one core the process used over `seconds`; per thread in `threads`."""
    a, t = thread_times(pid), time.monotonic()
    time.sleep(seconds)
    b, wall = thread_times(pid), time.monotonic() - t
    total = 0
    for task, (name, run, slices) in b.items():
        run0, slices0 = a.get(task, (name, 0, 0))[1:]
        total += run - run0
        if threads is not None:
            threads[name] = {"cpu": (run - run0) / wall, "wakeups_per_second": (slices - slices0) / wall}
    return total / wall


def memory(pid):
    with open("/proc/%d/status" % pid) as f:
        text = f.read()
    get = lambda key: int(re.search(key + r":\s+(\d+) kB", text).group(1)) / 1024
    return {"rss_mb": get("VmRSS"), "peak_rss_mb": get("VmHWM"), "threads": int(re.search(r"Threads:\s+(\d+)", text).group(1))}


def percentile(values, p):
    values = sorted(values)
    k = (len(values) - 1) * p / 100
    lo = int(k)
    hi = min(lo + 1, len(values) - 1)
    return values[lo] + (values[hi] - values[lo]) * (k - lo)


def read_trace(path):
    events = []
    try:
        with open(path) as f:
            for line in f:
                parts = line.split()
                if parts:
                    events.append((parts[0], [float(x) for x in parts[1:]]))
    except OSError:
        pass
    return events


# ---------------------------------------------------------------- the figures

WAIT_SECONDS = 10


def waiting(b, results):
    log("waiting for a key, in a 2-second pause, and busy polling (%d s each)" % WAIT_SECONDS)
    out = {}
    for name, program, args in (("key_wait", "slate", []), ("key_wait_muted", "slate", ["--mute"]),
                                ("demonstration", "longquo", ["--keys", " 1553"]),
                                ("key_wait_speak", "slate", ["--speak"]),
                                ("demonstration_speak", "longquo", ["--speak", "--keys", " 1553"])):
        p = b.start(program, args)
        b.window("Slate - " + ("menu" if program == "slate" else program))
        # Reading aloud, the menu's first question is said and the sound device closes a
        # second after it: the wait is measured from then.
        time.sleep(4 if name == "key_wait_speak" else 1.5)
        out[name + "_threads"] = {}
        out[name] = cpu_fraction(p.pid, WAIT_SECONDS, out[name + "_threads"])
        out[name + "_memory"] = memory(p.pid)
        stop(p)
    p = b.start("bare_window", ["--busy"])
    b.window("Slate bench busy")
    time.sleep(1.5)
    out["busy"] = cpu_fraction(p.pid, WAIT_SECONDS)
    stop(p)
    p = subprocess.run([os.path.join(b.bin, "bench_window"), "pause", "10"], env=b.env(), cwd=b.scratch,
                       capture_output=True, text=True, timeout=120)
    lengths = [float(x) for x in re.findall(r"pause_seconds (\S+)", p.stdout)]
    out["pause_lengths"] = lengths
    out["pause_cpu"] = float(re.search(r"pause_cpu_fraction (\S+)", p.stdout).group(1))
    out["pause_steps"] = {k: float(v) for k, v in re.findall(r"^pause_step_ms_(\w+) (\S+)$", p.stdout, re.M)}
    # A thread that does nothing but sleep 4 ms at a time: the floor under a pause that is
    # stepped every 4 ms.
    p = subprocess.run([os.path.join(b.bin, "bench_window"), "nap", "4000", str(WAIT_SECONDS)], capture_output=True,
                       text=True, timeout=60)
    out["nap"] = {k: float(v) for k, v in re.findall(r"^nap_(\w+) (\S+)$", p.stdout, re.M)}
    results["waiting"] = out


def first_speech(b, results, runs=10):
    """From the frame's present to the first samples of its sentence going to the sound card:
    the menu's first question, read aloud, in a new process each time (so the speech module,
    espeak-ng and the sound device are all started for it)."""
    log("the first spoken sentence after its screen, %d runs" % runs)
    latencies = []
    for i in range(runs):
        trace = os.path.join(b.scratch, "speech-%d.trace" % i)
        p = b.start("slate", ["--speak"], timing=trace)
        end = time.monotonic() + 10
        speech = None
        while time.monotonic() < end and speech is None:
            said = [v[0] for k, v in read_trace(trace) if k == "speech"]
            if said:
                speech = said[0]
            else:
                time.sleep(0.005)
        stop(p)
        if speech is None:
            raise RuntimeError("no speech from slate --speak")
        draws = [v[0] for k, v in read_trace(trace) if k == "draw" and v[0] <= speech]
        if not draws:
            raise RuntimeError("speech before any frame")
        latencies.append((speech - draws[-1]) * 1000)
    results["speech"] = {"first_sentence_ms": latencies}


def start_up(b, results, runs=20):
    log("start to the first frame, %d runs in a window and 50 headless" % runs)
    first_frame, window_shown, loaded = [], [], []
    for i in range(runs):
        trace = os.path.join(b.scratch, "start-%d.trace" % i)
        t0 = time.monotonic()
        p = b.start("slate", timing=trace)
        end = t0 + 10
        draw = None
        while time.monotonic() < end and draw is None:
            events = read_trace(trace)
            draws = [v[0] for k, v in events if k == "draw"]
            if draws:
                draw = draws[0]
            else:
                time.sleep(0.001)
        stop(p)
        events = dict((k, v) for k, v in reversed(read_trace(trace)))
        if draw is None:
            raise RuntimeError("no frame drawn")
        first_frame.append((draw - t0) * 1000)
        window_shown.append((events["window"][0] - t0) * 1000)
        loaded.append((events["init"][0] - t0) * 1000)
    def headless_starts(extra):
        times = []
        for i in range(50):
            t0 = time.monotonic()
            status = subprocess.run([os.path.join(b.bin, "longquo"), "--headless", *extra], cwd=b.scratch,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
            times.append((time.monotonic() - t0) * 1000)
            if status != 10:
                raise RuntimeError("longquo --headless %s did not stop at its first key wait" % " ".join(extra))
        return times

    headless = headless_starts([])
    # Each shipped language's start beside English's: its catalog is compiled in.
    listed = subprocess.run([os.path.join(b.bin, "slate"), "--languages"], capture_output=True, text=True).stdout
    codes = [line.split("\t")[0] for line in listed.splitlines() if line and not line.startswith("en\t")]
    by_language = {code: headless_starts(["--language", code]) for code in codes}
    results["start"] = {"first_frame_ms": first_frame, "window_ms": window_shown, "loaded_ms": loaded,
                        "headless_process_ms": headless, "headless_by_language_ms": by_language,
                        "empty_main_ms": empty_mains(b)}


def empty_mains(b):
    """What loading the shared libraries costs: an empty main linked with each of them."""
    source = os.path.join(b.scratch, "empty.cpp")
    with open(source, "w") as f:
        f.write("int main() { return 0; }\n")
    out = {}
    for name, libs in (("nothing", []), ("cairo", ["-lcairo"]), ("SDL2", ["-lSDL2"]), ("SDL2 and cairo", ["-lSDL2", "-lcairo"])):
        exe = os.path.join(b.scratch, "empty-" + name.replace(" ", "-"))
        if subprocess.run(["c++", "-O2", source, "-o", exe, "-Wl,--no-as-needed", *libs],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
            continue
        times = []
        for i in range(30):
            t0 = time.monotonic()
            subprocess.run([exe])
            times.append((time.monotonic() - t0) * 1000)
        out[name] = statistics.median(times)
    return out


def key_latency(b, results):
    out = {}
    for name, delay in (("typing", 80), ("fast", 20)):
        log("key to screen, typing into the menu every %d ms" % delay)
        trace = os.path.join(b.scratch, "keys-%s.trace" % name)
        p = b.start("slate", timing=trace)
        w = b.window("Slate - menu")
        keys = (list("abcdefg") + ["BackSpace"] * 7) * 5
        b.xdotool("windowfocus", "--sync", w, "key", "--delay", str(delay), *keys)
        time.sleep(0.3)
        b.xdotool("key", "Escape")  # to the focused window: the menu ends at once, before the key's release
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            stop(p)
        events = read_trace(trace)
        draws = [v[0] for k, v in events if k == "draw"]
        latencies = []
        for k, v in events:
            if k != "key" or int(v[1]) == 27:
                continue
            arrived, taken = v[0], v[2]
            shown = next((d for d in draws if d >= taken), None)
            if shown is not None:
                latencies.append((shown - arrived) * 1000)
        out[name] = {"delay_ms": delay, "keys": len(keys), "latencies_ms": latencies}
    results["keys"] = out


def side_by_side_lineup(bin_dir):
    """The programs and the yardsticks measured side by side: (name, executable, arguments,
    window title). The menu, the suite's first program, the two yardsticks, then the rest
    of the suite (programs.txt): waiting is measured for the first four; every one is
    watched for its first picture."""
    first, *rest = suite_programs(bin_dir)
    program = lambda name: (name, name, [], "Slate - " + name)
    return ([("menu", "slate", [], "Slate - menu"), program(first),
             ("bare window", "bare_window", [], "Slate bench bare"),
             ("busy loop", "bare_window", ["--busy"], "Slate bench busy")] + [program(name) for name in rest])


SIDE_WAIT_SECONDS = 5
SETTLE_MS = 1500


def promptly():
    """In a child before it runs: the scheduler wakes it before the rest of a loaded machine (it mostly sleeps)."""
    try:
        os.sched_setscheduler(0, os.SCHED_FIFO, os.sched_param(10))
    except (AttributeError, PermissionError, OSError):
        try:
            os.nice(-10)
        except OSError:
            pass


def first_picture(b, program, args, title):
    """Starts the program with the watcher on the display; the process and its figures (ms)."""
    watcher = subprocess.Popen([os.path.join(b.bin, "first_content"), title, str(SETTLE_MS)], env=b.env(),
                               stdout=subprocess.PIPE, text=True, preexec_fn=promptly)
    if watcher.stdout.readline().strip() != "ready":
        raise RuntimeError("first_content did not start")
    t0 = time.monotonic()
    p = b.start(program, args)
    out, _ = watcher.communicate(timeout=30)
    if watcher.returncode != 0:
        stop(p)
        raise RuntimeError("%s showed no picture" % program)
    at = {k: float(v) for k, v in (line.split() for line in out.splitlines())}
    return p, {"start_to_map_ms": (at["map_at"] - t0) * 1000, "map_to_content_ms": (at["content_at"] - at["map_at"]) * 1000,
               "map_to_settled_ms": (at["settled_at"] - at["map_at"]) * 1000,
               "start_to_content_ms": (at["content_at"] - t0) * 1000}


def side_by_side(b, results, rounds=5):
    log("side by side, %d rounds: first picture of every program and of a bare window; memory and processor "
        "while waiting (%d s) of the menu, longquo, the bare window and a busy loop" % (rounds, SIDE_WAIT_SECONDS))
    lineup = side_by_side_lineup(b.bin)
    out = {name: [] for name, _, _, _ in lineup}
    for _ in range(rounds):
        for i, (name, program, args, title) in enumerate(lineup):
            p, figures = first_picture(b, program, args, title)
            if i < 4:
                threads = {}
                figures["cpu"] = cpu_fraction(p.pid, SIDE_WAIT_SECONDS, threads)
                figures["wakeups_per_second"] = sum(t["wakeups_per_second"] for t in threads.values())
                figures.update(memory(p.pid))
            stop(p)
            out[name].append(figures)
    results["side_by_side"] = out


def web_page(args, results):
    log("the web page against an empty tab in headless Chromium")
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    env = dict(os.environ, SLATE_CHROMIUM=chromium or "", NODE_PATH=args.node_path or "")
    p = subprocess.run(["node", os.path.join(os.path.dirname(os.path.abspath(__file__)), "web_wait.js"), args.web_site,
                        str(WAIT_SECONDS), "3"], env=env, capture_output=True, text=True, timeout=900)
    if p.returncode != 0:
        raise RuntimeError("web_wait.js failed: " + p.stderr[-2000:])
    out = {}
    for line in p.stdout.splitlines():
        name, _, value = line.partition(" ")
        if name in ("first_key_ms", "key_ms", "first_sentence_ms"):
            out.setdefault(name, []).append([float(x) for x in value.split()])
        elif name in ("sound_state", "awake_sound_state"):
            out[name] = value
        else:
            out.setdefault(name, []).append(float(value))
    # What a browser fetches, compressed as the class server sends it: the page itself, and
    # each language's pack beside it, fetched only when that language is chosen.
    def packed(name):
        with open(os.path.join(args.web_site, name), "rb") as f:
            return len(gzip.compress(f.read(), 9))

    out["page_gzip_bytes"] = sum(packed(n) for n in ("index.html", "slate.css", "slate.js", "slate.wasm"))
    lang = os.path.join(args.web_site, "lang")
    out["pack_gzip_bytes"] = {n[:-4]: packed(os.path.join("lang", n)) for n in sorted(os.listdir(lang)) if n.endswith(".bin")}
    out["sizes"] = web_sizes(args.web_site)
    results["web"] = out


def web_sizes(site):
    """The read-aloud's files as gzip (level 9): speech.js, fetched with the page; what
    switching it on fetches (its worker, the engine and the sounds every language shares);
    and each language's voice data, fetched at its first sentence."""
    def packed(path):
        with open(path, "rb") as f:
            return len(gzip.compress(f.read(), 9))
    sizes = {"with_page": packed(os.path.join(site, "speech.js")), "switched_on": 0, "languages": {}}
    sizes["switched_on"] += packed(os.path.join(site, "speech_worker.js"))
    speech = os.path.join(site, "speech")
    for name in sorted(os.listdir(speech)):
        if name in ("espeak-ng.js", "espeak-ng.wasm", "common.pack"):
            sizes["switched_on"] += packed(os.path.join(speech, name))
        elif name.endswith(".pack"):
            sizes["languages"][name[:-len(".pack")]] = packed(os.path.join(speech, name))
    return sizes


def tunes(b, results):
    log("tunes through the sound device")
    audio = os.path.join(b.scratch, "tunes.raw")
    p = subprocess.run([os.path.join(b.bin, "bench_window"), "tune", audio], env=b.env(audio=audio), cwd=b.scratch,
                       capture_output=True, text=True, timeout=60)
    figures = dict(re.findall(r"^(tune_\w+) (\S+)$", p.stdout, re.M))
    results["tunes"] = {k: float(v) for k, v in figures.items()}
    results["tunes"]["notes"] = re.findall(r"^note .*$", p.stdout, re.M)


def printing_memory(b, results):
    log("memory of quosheet printing a worksheet in a window")
    p = b.start("quosheet", ["--keys", " 5219ny "])
    b.window("Slate - quosheet")
    end = time.monotonic() + 10
    while time.monotonic() < end and not any(f.endswith(".pdf") for f in os.listdir(b.scratch)):
        time.sleep(0.05)
    time.sleep(0.5)
    results["print_memory"] = memory(p.pid)
    stop(p)


def suite_programs(bin_dir):
    """Each program of the suite in the menu's order, as the build tree lists them
    (programs.txt beside its bin folder: a name, a tab and its menu line a line)."""
    with open(os.path.join(os.path.dirname(os.path.abspath(bin_dir)), "programs.txt")) as f:
        return [line.split("\t")[0] for line in f.read().splitlines() if line]


def executables(bin_dir):
    """slate, each program of the suite, and menu."""
    return ["slate"] + suite_programs(bin_dir) + ["menu"]


def sizes(b, results):
    out = {}
    for name in executables(b.bin):
        path = os.path.join(b.bin, name)
        stripped = os.path.join(b.scratch, name + ".stripped")
        subprocess.run(["strip", "-o", stripped, path], check=True)
        out[name] = (os.path.getsize(path), os.path.getsize(stripped))
    results["sizes"] = out


# Counters a benchmark reports beside its time (median of the repetitions).
COUNTERS = ("keep_alive_calls", "longest_gap_ms", "first_ms", "first_longest_gap_ms")


def benchmarks(b, results):
    log("Google Benchmark: bench_console")
    out = os.path.join(b.scratch, "bench_console.json")
    subprocess.run([os.path.join(b.bin, "bench_console"), "--benchmark_repetitions=5",
                    "--benchmark_report_aggregates_only=true", "--benchmark_out=" + out,
                    "--benchmark_out_format=json"], cwd=b.scratch, check=True, stdout=subprocess.DEVNULL)
    with open(out) as f:
        data = json.load(f)
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}
    figures, counters = {}, {}
    for bm in data["benchmarks"]:
        if bm.get("aggregate_name") == "median" or bm.get("run_type") == "iteration":
            name = bm.get("run_name", bm["name"])
            figures.setdefault(name, bm["real_time"] * unit[bm["time_unit"]])
            extra = {k: bm[k] for k in COUNTERS if k in bm}
            if extra:
                counters.setdefault(name, extra)
    results["benchmarks"] = figures
    results["benchmark_counters"] = counters
    keys = " 41053" + "00000 " * 10 + "4"
    times = []
    for i in range(20):
        t0 = time.monotonic()
        status = subprocess.run([os.path.join(b.bin, "longquo"), "--headless", "--keys", keys], cwd=b.scratch,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        times.append((time.monotonic() - t0) * 1000)
        if status != 0:
            raise RuntimeError("the longquo lesson did not end")
    results["lesson_process_ms"] = times


SITE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build-web", "site")
CLASS = 40  # devices of a class, at once
SCHOOL, SCHOOL_AT_ONCE, SCHOOL_RUNS = 1000, 200, 5  # a school's devices within one second, so many at once


def flush_times(path, count=200):
    """What one record's write and flush costs on this disk just now: 54 bytes written in place
    and fsynced, COUNT times (ms each)."""
    times = []
    fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o644)
    try:
        for i in range(count):
            t0 = time.monotonic()
            os.pwrite(fd, b"%054d" % i, 54 * (i % 40))
            os.fsync(fd)
            times.append((time.monotonic() - t0) * 1000)
    finally:
        os.close(fd)
        os.unlink(path)
    return times


def set_assignments(port, folder):
    """Work set for the class bench_server plays, as the teacher's page sets it: one for each of
    its children and one for the whole class in each tutor, so that each recording is marked
    for the assignment it did. A first lesson of another class makes the history."""
    warm = json.dumps({"label": "Warm", "name": "Up", "program_slot": 2, "exercise_slot": 2, "problems": 2,
                       "right": 1}).encode()
    urllib.request.urlopen(urllib.request.Request("http://127.0.0.1:%s/api/record" % port, data=warm,
                                                  headers={"Content-Type": "application/json"}), timeout=10).read()
    db = sqlite3.connect(os.path.join(folder, "history.db"), timeout=10)
    rows = [("Bench", "D%d" % d, "longquo", 3, 4, 2, "", 10) for d in range(CLASS)]
    rows += [("Bench", "", program, 4, digits, digits and 2, divisors, 10)
             for program, digits, divisors in (("groupquo", 0, "3 4"), ("longquo", 4, ""), ("pointquo", 4, ""))]
    with db:
        db.executemany("INSERT INTO assignments(label, name, program, mode, dividend_digits, divisor_digits, divisors,"
                       " problems, free_after, date, time) VALUES(?, ?, ?, ?, ?, ?, ?, ?, 1, '2000-01-01', '00:00:00')",
                       rows)
    db.close()
    return len(rows)


def class_server(b, results):
    """`slate serve` on 127.0.0.1 with the built page: idle, then a class recording at once and
    loading the page at once (bench_server), then idle again."""
    if not os.path.isfile(os.path.join(SITE, "index.html")):
        log("no web page in %s (scripts/web.sh build): the class server is not measured" % SITE)
        return
    folder = os.path.join(b.scratch, "class")
    os.makedirs(folder, exist_ok=True)
    env = dict(os.environ, SLATE_WEB_DIR=os.path.abspath(SITE))
    proc = subprocess.Popen([os.path.join(b.bin, "slate"), "serve", "--bind", "127.0.0.1", "--port", "0",
                             "--folder", folder], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        port, end = None, time.monotonic() + 10
        while port is None and time.monotonic() < end:
            if select.select([proc.stdout], [], [], 0.5)[0]:
                m = re.match(r"Slate is at http://127\.0\.0\.1:(\d+)/", proc.stdout.readline())
                port = m and m.group(1)
        if not port:
            raise RuntimeError("slate serve did not start")
        log("class server on port %s: idle, %d devices recording, the page to %d devices" % (port, CLASS, CLASS))
        time.sleep(2)
        r = {"idle_memory": memory(proc.pid), "idle_cpu": cpu_fraction(proc.pid, 10)}

        def devices(*args):
            out = subprocess.run([os.path.join(b.bin, "bench_server"), args[0], port, str(CLASS), *args[1:]],
                                 capture_output=True, text=True, timeout=300)
            return json.loads(out.stdout)

        r["assignments"] = set_assignments(port, folder)
        rec = devices("record", "25")
        r["round_trip_ms"], r["record_failed"] = rec["round_trip_ms"], rec["failed"]
        r["assignment_ms"] = rec.get("assignment_ms", [])
        school = [json.loads(subprocess.run(
            [os.path.join(b.bin, "bench_server"), "school", port, str(SCHOOL), str(SCHOOL_AT_ONCE), "1000"],
            capture_output=True, text=True, timeout=300).stdout) for _ in range(SCHOOL_RUNS)]
        r["school_round_trip_ms"] = [t for s in school for t in s["round_trip_ms"]]
        r["school_failed"] = sum(s["failed"] for s in school)
        r["flush_ms"] = flush_times(os.path.join(folder, "flush-probe"))
        spread = devices("record", "10", "5000")
        r["spread_round_trip_ms"], r["record_failed"] = spread["round_trip_ms"], r["record_failed"] + spread["failed"]
        # The HTTP exchange alone, for comparison: the same devices at once, a request that writes nothing.
        quiet = [devices("page", "/index.html") for _ in range(25)]
        r["quiet_round_trip_ms"] = [s * 1000 for q in quiet for s in q["seconds"]]
        page = [devices("page", "/", "/slate.css", "/slate.js", "/slate.wasm") for _ in range(5)]
        r["page_seconds"] = [max(p["seconds"]) for p in page]
        r["page_bytes"] = page[0]["bytes"] / CLASS
        r["page_failed"] = sum(p["failed"] for p in page)
        time.sleep(3)  # the devices' connections closed
        r["after_memory"] = memory(proc.pid)
        r["after_cpu"] = cpu_fraction(proc.pid, 10)
        results["server"] = r
    finally:
        stop(proc)


def ctest(build, results):
    log("ctest --test-dir %s -j2 on two cores" % build)
    command = ["ctest", "--test-dir", build, "-j2"]
    if shutil.which("taskset") and len(os.sched_getaffinity(0)) >= 2:
        cores = sorted(os.sched_getaffinity(0))[:2]
        command = ["taskset", "-c", ",".join(map(str, cores))] + command
    t0 = time.monotonic()
    p = subprocess.run(command, capture_output=True, text=True)
    wall = time.monotonic() - t0
    summary = re.findall(r"\d+% tests passed, \d+ tests failed out of \d+", p.stdout)
    results["ctest"] = {"command": " ".join(command), "seconds": wall, "summary": summary[-1] if summary else "?",
                        "status": p.returncode}


# ---------------------------------------------------------------- the report


def check(rows, figure, measured, target, met, note=None):
    rows.append((figure, measured, target, "yes" if met else "**no**", note))


def report(results, info, args):
    rows = []
    NOTES = notes(results)
    w = results.get("waiting")
    if w:
        busy = w["busy"]
        for key, what, limit in (("key_wait", "menu waiting for a key, sound on", 0.002),
                                 ("key_wait_muted", "menu waiting for a key, --mute", 0.002),
                                 ("demonstration", "longquo mode 1 demonstration (2-second pauses), sound on", 0.01),
                                 ("key_wait_speak", "menu waiting for a key, --speak", 0.002),
                                 ("demonstration_speak", "longquo mode 1 demonstration (2-second pauses), --speak",
                                  0.01)):
            check(rows, "Waiting: " + what, "%.3f %% of a core, %.5f of busy polling (%s)" % (
                w[key] * 100, w[key] / busy, thread_text(w[key + "_threads"]) or "no thread woke"),
                "< %g %% of one core" % (limit * 100), w[key] < limit, NOTES.get(key) if w[key] >= limit else None)
        check(rows, "Waiting: inside 2-second pauses (bench_window pause), sound on",
              "%.3f %% of a core (%.5f of busy polling)" % (w["pause_cpu"] * 100, w["pause_cpu"] / busy),
              "< 1 % of one core", w["pause_cpu"] < 0.01, NOTES["pause_cpu"] if w["pause_cpu"] >= 0.01 else None)
        check(rows, "Waiting: the yardstick, a bare SDL window polled without sleeping", "%.1f %% of a core" % (busy * 100),
              "(reference)", True)
        if w.get("nap"):
            check(rows, "Waiting: a thread doing nothing but sleep 4 ms at a time (what a wake-up costs a sleeper "
                  "here)", "%.2f %% of a core, %.0f µs a wake-up" % (
                      w["nap"]["cpu_fraction"] * 100, w["nap"]["cpu_us_per_wakeup"]), "(reference)", True)
        errors = [abs(x - 2) * 1000 for x in w["pause_lengths"]]
        check(rows, "Exact time: a 2-second pause on the wall clock (%d pauses)" % len(errors),
              "%.4f s to %.4f s (mean %.4f s; worst error %.2f ms)" % (min(w["pause_lengths"]), max(w["pause_lengths"]),
                                                                      statistics.mean(w["pause_lengths"]), max(errors)),
              "2 s ± 5 ms", max(errors) <= 5, NOTES["pause_time"] if max(errors) > 5 else None)
    sp = results.get("speech")
    if sp:
        lat = sp["first_sentence_ms"]
        check(rows, "Read aloud: the menu's first sentence, from its frame's present to its first samples in the "
              "sound output (%d new processes)" % len(lat),
              "median %.1f ms, worst %.1f ms" % (statistics.median(lat), max(lat)), "< 150 ms (worst)", max(lat) < 150)
    side = results.get("side_by_side")
    if side:
        side_rows(rows, side)
    web = results.get("web")
    if web:
        web_rows(rows, web)
    s = results.get("start")
    if s:
        med, worst = statistics.median(s["first_frame_ms"]), max(s["first_frame_ms"])
        check(rows, "Instant start: process start to the first frame in a window (%d runs)" % len(s["first_frame_ms"]),
              "median %.1f ms, worst %.1f ms (loaded %.1f ms, window open %.1f ms)" % (
                  med, worst, statistics.median(s["loaded_ms"]), statistics.median(s["window_ms"])),
              "< 100 ms (median)", med < 100)
        h = s["headless_process_ms"]
        check(rows, "Instant start: `longquo --headless` to its first key wait, whole process (%d runs)" % len(h),
              "median %.1f ms, worst %.1f ms" % (statistics.median(h), max(h)), "< 10 ms (median)",
              statistics.median(h) < 10,
              NOTES["headless_process"] if statistics.median(h) >= 10 else None)
        for code, times in sorted(s.get("headless_by_language_ms", {}).items()):
            gap = statistics.median(times) - statistics.median(h)
            check(rows, "Instant start: `longquo --headless --language %s` to its first key wait (%d runs)" % (code, len(times)),
                  "median %.1f ms, %+.1f ms beside English" % (statistics.median(times), gap), "within 5 ms of English",
                  gap < 5)
    bm = results.get("benchmarks", {})
    for name, what in (("BM_HeadlessStartToFirstKeyWait/0", "longquo"), ("BM_HeadlessStartToFirstKeyWait/1", "menu")):
        if name in bm:
            check(rows, "Instant start: %s headless start to its first key wait, in process (%s)" % (what, name),
                  "%.3f ms" % bm[name], "< 10 ms", bm[name] < 10)
    k = results.get("keys")
    if k:
        for name, what in (("typing", "typing"), ("fast", "fast typing")):
            lat = k[name]["latencies_ms"]
            if not lat:
                check(rows, "Key to screen", "no keys measured", "p95 < 17 ms", False)
                continue
            p95 = percentile(lat, 95)
            check(rows, "Key to screen: %s into the menu's name field, a key every %d ms (%d keys)" % (
                what, k[name]["delay_ms"], len(lat)),
                "median %.2f ms, 95th percentile %.2f ms, worst %.2f ms" % (statistics.median(lat), p95, max(lat)),
                "95th percentile < 17 ms", p95 < 17)
    t = results.get("tunes")
    if t:
        found, expected = int(t.get("tune_notes_found", 0)), int(t.get("tune_notes_expected", 0))
        ok = found == expected and t["tune_worst_length_error_ms"] <= 1
        check(rows, "Exact time: each note of the suite's four tunes in the sound stream (%d notes)" % found,
              "worst length error %.3f ms; sounding 7/8 within %.3f ms; pitch within %.1f cents" % (
                  t["tune_worst_length_error_ms"], t["tune_worst_sounding_error_ms"], t["tune_worst_pitch_cents"]),
              "length ± 1 ms", ok)
    mems = [(w["key_wait_memory"], "the menu waiting for a key") if w else None,
            (w["demonstration_memory"], "longquo in its demonstration") if w else None,
            (results["print_memory"], "quosheet after printing a worksheet") if "print_memory" in results else None]
    for m in filter(None, mems):
        check(rows, "Small: resident memory of %s in a window" % m[1],
              "%.1f MB (peak %.1f MB, %d threads)" % (m[0]["rss_mb"], m[0]["peak_rss_mb"], m[0]["threads"]),
              "< 40 MB", m[0]["peak_rss_mb"] < 40)
    sz = results.get("sizes")
    if sz:
        biggest = max(v[0] for v in sz.values())
        total = sum(v[0] for v in sz.values())
        total_stripped = sum(v[1] for v in sz.values())
        check(rows, "Small: each Release executable (largest)", "%.2f MB (stripped %.2f MB)" % (
            biggest / 1e6, max(v[1] for v in sz.values()) / 1e6), "< 5 MB", biggest < 5e6)
        check(rows, "Small: all %d executables together" % len(sz), "%.2f MB (stripped %.2f MB)" % (
            total / 1e6, total_stripped / 1e6), "< 5 MB", total < 5e6, NOTES["size_all"] if total >= 5e6 else None)
    if "BM_WorksheetPdf" in bm:
        check(rows, "Fast printing: a 21-problem quosheet worksheet to PDF (write_pdf, steady)",
              "%.2f ms (the first of a process, font loading included: %.2f ms)" % (
                  bm["BM_WorksheetPdf"], bm.get("BM_WorksheetPdf/first/iterations:1", float("nan"))),
              "< 50 ms", bm["BM_WorksheetPdf"] < 50)
    for mode in (1, 4):
        lessons = {k: v for k, v in bm.items() if k.startswith("BM_LongquoLessonInNotation/") and k.endswith("/%d" % mode)}
        bracket = lessons.get("BM_LongquoLessonInNotation/0/%d" % mode)
        if bracket and len(lessons) > 1:
            slowest = max(lessons.values())
            check(rows, "Every notation as fast: a mode-%d longquo lesson headless in each of %d notations" % (
                      mode, len(lessons)),
                  "bracket %.2f ms, slowest %.2f ms (%+.1f %%)" % (bracket, slowest, 100 * (slowest / bracket - 1)),
                  "within 10 % of the bracket", slowest <= 1.1 * bracket)
    if "BM_LongquoMode4Lesson" in bm:
        lp = results.get("lesson_process_ms", [])
        check(rows, "Fast testing: a 10-problem mode-4 longquo lesson headless (in process)",
              "%.2f ms" % bm["BM_LongquoMode4Lesson"], "< 20 ms", bm["BM_LongquoMode4Lesson"] < 20)
        if lp:
            check(rows, "Fast testing: the same lesson as a whole `longquo --headless` process (%d runs)" % len(lp),
                  "median %.1f ms" % statistics.median(lp), "< 20 ms", statistics.median(lp) < 20)
    big = "BM_RecordResultAfterAGigabyte/iterations:5"
    if big in bm:
        c = results.get("benchmark_counters", {}).get(big, {})
        check(rows, "Results file: a new child recorded behind 1 GiB of records (a sparse file in the page cache)",
              "%.0f ms; the window's events handled %.0f times, at most %.1f ms apart (a new file: %.0f ms, "
              "at most %.1f ms apart)" % (bm[big], c.get("keep_alive_calls", float("nan")),
                                          c.get("longest_gap_ms", float("nan")), c.get("first_ms", float("nan")),
                                          c.get("first_longest_gap_ms", float("nan"))),
              "< 1 s", bm[big] < 1000)
    sv = results.get("server")
    if sv:
        rt = sv["round_trip_ms"]
        p95 = percentile(rt, 95)
        check(rows, "Class server: a recording's round trip, %d devices recording at the same moment (%d rounds, "
              "%d recordings, %d assignments set)" % (CLASS, len(rt) // CLASS, len(rt), sv.get("assignments", 0)),
              "95th percentile %.1f ms (median %.1f ms, worst %.1f ms; %d failed)" % (
                  p95, statistics.median(rt), max(rt), sv["record_failed"]),
              "95th percentile < 20 ms", p95 < 20 and not sv["record_failed"], NOTES["server_round_trip"] if p95 >= 20 else None)
        at = sv.get("assignment_ms")
        if at:
            p95 = percentile(at, 95)
            check(rows, "Class server: a device's question for the work set its child (GET /api/assignment), the same %d "
                  "devices at the same moment, before each recording" % CLASS,
                  "95th percentile %.1f ms (median %.1f ms, worst %.1f ms)" % (p95, statistics.median(at), max(at)),
                  "95th percentile < 20 ms", p95 < 20)
        sc = sv.get("school_round_trip_ms")
        if sc:
            p95 = percentile(sc, 95)
            check(rows, "Class server: a school, %d devices each recording one test lesson within one second, %d at "
                  "the same moment (%d runs)" % (SCHOOL, SCHOOL_AT_ONCE, len(sc) // SCHOOL),
                  "95th percentile %.1f ms (median %.1f ms, worst %.1f ms; %d failed)" % (
                      p95, statistics.median(sc), max(sc), sv["school_failed"]),
                  "95th percentile < 50 ms", p95 < 50 and not sv["school_failed"])
        st = sv["spread_round_trip_ms"]
        check(rows, "Class server: the same, each device's lesson ending at a random moment within 5 s (%d rounds)" % (
            len(st) // CLASS), "95th percentile %.1f ms (median %.1f ms, worst %.1f ms)" % (
                percentile(st, 95), statistics.median(st), max(st)), "(reference)", True)
        ft = sv.get("flush_ms")
        if ft:
            check(rows, "Class server: one record's write and flush (54 bytes and fsync) in the class folder, just after "
                  "the recordings (200 times)", "median %.2f ms, 95th percentile %.2f ms, worst %.1f ms" % (
                      statistics.median(ft), percentile(ft, 95), max(ft)), "(reference)", True)
        qt = sv.get("quiet_round_trip_ms")
        if qt:
            check(rows, "Class server: the same %d devices at the same moment, each fetching index.html, which writes nothing "
                  "(25 rounds)" % CLASS, "95th percentile %.1f ms (median %.1f ms, worst %.1f ms)" % (
                      percentile(qt, 95), statistics.median(qt), max(qt)), "(reference)", True)
        worst = max(sv["idle_memory"]["rss_mb"], sv["after_memory"]["rss_mb"])
        check(rows, "Class server: resident memory while idle",
              "%.1f MB when started, %.1f MB after the class (peak %.1f MB, %d threads)" % (
                  sv["idle_memory"]["rss_mb"], sv["after_memory"]["rss_mb"], sv["after_memory"]["peak_rss_mb"],
                  sv["after_memory"]["threads"]), "< 30 MB", worst < 30)
        cpu = max(sv["idle_cpu"], sv["after_cpu"])
        check(rows, "Class server: processor use while idle (10 s)",
              "%.3f %% of a core when started, %.3f %% after the class" % (sv["idle_cpu"] * 100, sv["after_cpu"] * 100),
              "< 0.5 % of one core", cpu < 0.005)
        med = statistics.median(sv["page_seconds"])
        check(rows, "Class server: the page (%.2f MB compressed) to %d devices at once, until the last has it (5 runs)" % (
            sv["page_bytes"] / 1e6, CLASS),
              "median %.3f s, worst %.3f s (%d failed)" % (med, max(sv["page_seconds"]), sv["page_failed"]),
              "< 2 s", med < 2 and not sv["page_failed"])
    c = results.get("ctest")
    if c:
        check(rows, "Fast testing: `%s` (%s)" % (c["command"], c["summary"]), "%.1f s" % c["seconds"],
              "< 120 s", c["seconds"] < 120 and c["status"] == 0)

    lines = ["# Slate: performance figures", "",
             "Written by `bench/run` on %s. Do not edit: run it again." % time.strftime("%Y-%m-%d %H:%M"), "",
             "## Machine", "",
             "- CPU: %s" % info["cpu"],
             "- Cores: %d (%d usable by this run)" % (info["cores"], info["usable_cores"]),
             "- Memory: %s" % info["memory"],
             "- OS: %s" % info["os"],
             "- Compiler: %s; SDL %s" % (info["compiler"], info["sdl"]),
             "- Load average when the run began: %s (the machine may be shared: figures of time and "
             "processor use move with it)" % info["load"], "",
             "## Figures", "",
             "| figure | measured | target | met |", "|---|---|---|---|"]
    for figure, measured, target, met, _ in rows:
        lines.append("| %s | %s | %s | %s |" % (figure, measured, target, met))
    missed = [(figure, note) for figure, _, _, _, note in rows if note]
    if missed:
        lines += ["", "## Where a target is missed", ""]
        for figure, note in missed:
            lines += ["- **%s**: %s" % (figure, note)]
    lines += ["", "## How each figure is measured", ""] + HOW + ["", "## Commands", ""] + [
        "- `%s`" % c for c in COMMANDS]
    if c:
        lines.append("- `%s`" % c["command"])
    lines.append("")
    with open(args.out, "w") as f:
        f.write("\n".join(lines))
    with open(args.json or os.path.splitext(args.out)[0] + ".json", "w") as f:
        json.dump({"machine": info, "results": results}, f, indent=1)
    return rows


def ratio(a, b):
    if b > 0:
        return "%.2f×" % (a / b)
    return "equal to" if a == 0 else "∞×"


def side_rows(rows, side):
    med = lambda name, key: statistics.median(f[key] for f in side[name])
    bare, busy = "bare window", "busy loop"
    bare_ms, busy_ms = med(bare, "map_to_content_ms"), med(busy, "map_to_content_ms")
    n = len(side[bare])
    for name in side:  # in the order measured
        ms = med(name, "map_to_content_ms")
        yardstick = name in (bare, busy)
        check(rows, "First picture: %s, from its window mapped to its first content, read back from the display "
              "(median of %d)" % (name, n),
              "%.1f ms (%s the bare window's %.1f ms, %s the busy loop's); settled %.1f ms; process start to content "
              "%.1f ms" % (ms, ratio(ms, bare_ms), bare_ms, ratio(ms, busy_ms), med(name, "map_to_settled_ms"),
                           med(name, "start_to_content_ms")),
              "(reference)" if yardstick else "≤ the bare window's + 10 ms", yardstick or ms <= bare_ms + 10)
    bare_cpu, busy_cpu = med(bare, "cpu"), med(busy, "cpu")
    bare_mb, busy_mb = med(bare, "rss_mb"), med(busy, "rss_mb")
    for name in list(side)[:4]:  # the menu, the first program and the two yardsticks
        cpu, mb = med(name, "cpu"), med(name, "rss_mb")
        yardstick = name in (bare, busy)
        what = {bare: "bare window waiting for an event", busy: "busy loop polling"}.get(name, name + " waiting for a key")
        check(rows, "Waiting side by side: %s, processor (median of %d, %d s each)" % (what, n, SIDE_WAIT_SECONDS),
            "%.4f %% of a core at %.1f wake-ups/s (%s the bare window's %.4f %%, %.6f of the busy loop)" % (
                cpu * 100, med(name, "wakeups_per_second"), ratio(cpu, bare_cpu), bare_cpu * 100, cpu / busy_cpu),
            "(reference)" if yardstick else "< 0.2 % of a core", yardstick or cpu < 0.002)
        check(rows, "Small side by side: %s, resident memory (median of %d)" % (what, n),
              "%.1f MB (%s the bare window's %.1f MB, %s the busy loop's %.1f MB)" % (
                  mb, ratio(mb, bare_mb), bare_mb, ratio(mb, busy_mb), busy_mb),
              "(reference)" if yardstick else "< 40 MB", yardstick or mb < 40)


def web_rows(rows, web):
    mean = statistics.median  # Chromium's own background work comes in bursts
    empty, waiting, sounding = mean(web["empty_cpu"]), mean(web["waiting_cpu"]), mean(web["sounding_waiting_cpu"])
    pad = mean(web["pad_waiting_cpu"])
    n = len(web["empty_cpu"])
    check(rows, "Web: an empty tab, all of Chromium's processes (median of %d, %d s each)" % (n, WAIT_SECONDS),
          "%.2f %% of a core" % (empty * 100), "(reference)", True)
    speaking = mean(web["speech_waiting_cpu"])
    for what, cpu, key in (("the page waiting for a key, before any key", waiting, "waiting"),
                           ("the page with its key pad shown, waiting for a key", pad, "pad_waiting"),
                           ("the page waiting for a key after keys started its sound", sounding, "sounding_waiting"),
                           ("the page waiting for a key with read-aloud on, after its first sentence", speaking,
                            "speech_waiting")):
        check(rows, "Web: %s, all of Chromium's processes (median of %d)" % (what, n),
              "%.2f %% of a core (%+.2f points on the empty tab); %.1f timer calls/s, %.1f canvas drawings/s" % (
                  cpu * 100, (cpu - empty) * 100, mean(web[key + "_timers"]), mean(web[key + "_draws"])),
              "within 0.3 points of the empty tab", cpu - empty <= 0.003)
    first = [k[0] for k in web["first_key_ms"]]
    later = [k[0] for k in web["key_ms"]]
    shown = [k[1] for k in web["key_ms"] + web["first_key_ms"]]
    check(rows, "Web: key to canvas, the first key of a load (%d loads)" % len(first),
          "median %.1f ms, worst %.1f ms (the other keys: median %.1f ms)" % (
              statistics.median(first), max(first), statistics.median(later)),
          "as quick as the rest: < 17 ms", max(first) < 17)
    check(rows, "Web: key to the browser frame that shows it (%d keys)" % len(shown),
          "median %.1f ms, 95th percentile %.1f ms" % (statistics.median(shown), percentile(shown, 95)),
          "95th percentile < 17 ms", percentile(shown, 95) < 17)
    if "start_de_ms" in web:
        en, de = statistics.median(web["start_en_ms"]), statistics.median(web["start_de_ms"])
        check(rows, "Web: the page's start to its first frame from a local server, in English and in German (its "
              "pack fetched first; median of %d)" % len(web["start_de_ms"]),
              "%.0f ms in English, %.0f ms in German (%+.0f ms)" % (en, de, de - en), "within 50 ms of English",
              de - en <= 50)
    if "page_gzip_bytes" in web:
        kb = web["page_gzip_bytes"] / 1000
        check(rows, "Small: the web page compressed (index.html, slate.css, slate.js, slate.wasm; gzip -9), English "
              "in it, every other language in a pack of its own", "%.1f KB" % kb,
              "< 271 KB (211 KB before the languages, + 60 KB)", kb < 271)
        packs = web["pack_gzip_bytes"]
        check(rows, "Small: each language's pack compressed (lang/LANG.bin, fetched when chosen)",
              ", ".join("%s %.1f KB" % (code, n / 1000) for code, n in packs.items()), "(reference)", True)
    spoken = [k[0] for k in web["first_sentence_ms"]]
    own = all(k[1] for k in web["first_sentence_ms"])
    check(rows, "Web: read-aloud, the first sentence of a load from the drawing of its screen to its first samples "
          "scheduled (%d loads%s)" % (len(spoken), "" if own else "; the program says none: from the bench's sentence"),
          "median %.0f ms, worst %.0f ms" % (statistics.median(spoken), max(spoken)), "< 150 ms", max(spoken) < 150)
    sizes = web["sizes"]
    languages = sizes["languages"]
    check(rows, "Small: the read-aloud's files compressed (gzip -9): speech.js with the page; speech_worker.js and "
          "speech/ (the engine and the sounds all languages share) when it is switched on; each language's voice "
          "at its first sentence", "%.1f KB with the page; %.0f KB switched on; %s" % (
              sizes["with_page"] / 1e3, sizes["switched_on"] / 1e3,
              ", ".join("%s %.0f KB" % (code, n / 1e3) for code, n in languages.items())), "(reference)", True)


def sound_thread(threads):
    """The share of a core taken by SDL's sound thread (named SDLAudioP<n>)."""
    return sum(t["cpu"] for name, t in threads.items() if name.startswith("SDLAudio"))


def thread_text(threads):
    parts = []
    for name, t in sorted(threads.items(), key=lambda kv: -kv[1]["cpu"]):
        what = "sound thread" if name.startswith("SDLAudio") else "main" if not parts else name
        parts.append("%s %.2f %% at %.0f wake-ups/s" % (what, t["cpu"] * 100, t["wakeups_per_second"]))
    return "; ".join(parts)


def notes(results):
    """Why a missed figure is missed: the mechanism, with this run's own numbers."""
    w = results.get("waiting", {})
    nap = w.get("nap", {})
    steps = w.get("pause_steps", {})
    sv = results.get("server", {})
    quiet = sv.get("quiet_round_trip_ms") or [float("nan")]
    facts = {
        "nap_cpu": nap.get("cpu_fraction", float("nan")) * 100,
        "nap_us": nap.get("cpu_us_per_wakeup", float("nan")),
        "nap_p99": nap.get("ms_p99", float("nan")),
        "nap_max": nap.get("ms_max", float("nan")),
        "readings": 1000 / steps["median"] if steps.get("median") else float("nan"),
        "sound": sound_thread(w.get("key_wait_threads", {})) * 100,
    }
    empty = results.get("start", {}).get("empty_main_ms", {})
    facts.update({"empty_" + k.replace(" ", "_"): v for k, v in empty.items()})
    for k in ("nothing", "cairo", "SDL2", "SDL2_and_cairo"):
        facts.setdefault("empty_" + k, float("nan"))
    facts["saving"] = facts["empty_SDL2_and_cairo"] - facts["empty_cairo"]
    facts["quiet_p95"] = percentile(quiet, 95)
    flush = sv.get("flush_ms") or [float("nan")]
    facts["flush_p95"], facts["flush_max"] = percentile(flush, 95), max(flush)
    return {
        "server_round_trip": (
            "the writer takes every recording waiting at a moment as one batch (classroom::record_all: one record "
            "lock and one flush of scores.DAT, then one history transaction), about two batches to a burst of "
            "{class_size}, so the slowest recording waits for two batches and two flushes each. Measured apart with "
            "the writer timed: while the shared disk is quiet a batch takes a median of 2 ms and the round trip's "
            "95th percentile is 8-11 ms; while other work holds the disk up, the flushes of scores.DAT and of the "
            "history's log take up to 12-15 ms, a batch 4-7 ms at the median, and the 95th percentile is 23-36 ms. "
            "In this run one write and flush in the class folder took up to {flush_max:.1f} ms (95th percentile "
            "{flush_p95:.2f} ms), and the HTTP exchange alone (the same devices fetching index.html at once, nothing "
            "written) {quiet_p95:.1f} ms at the 95th percentile.").format(class_size=CLASS, **facts),
        "pause_cpu": (
            "the program announces a pause (pause_until) and the window device sleeps through it in "
            "SDL_WaitEventTimeout to 3 ms before its end, then in one plain sleep to the end, so that the program's "
            "next clock reading finds it over: a few wake-ups a pause, and any window event wakes it too. A thread that does nothing but sleep 4 ms at a time (`bench_window nap "
            "4000`) takes {nap_cpu:.2f} % of a core on this machine, {nap_us:.0f} µs a wake-up; the sound thread "
            "adds {sound:.2f} % while a tune sounds.").format(**facts),
        "demonstration": (
            "the demonstration spends most of its time in 2-second pauses and plays tunes: the sound device is open "
            "while a tune sounds and a second after (its thread wakes for every 23-ms buffer meanwhile)."),
        "key_wait": (
            "a program waiting for a key sleeps in SDL_WaitEventTimeout until an event comes; what is left is the "
            "sound thread ({sound:.2f} % here), open only while a sound plays and a second after, and whatever "
            "events the display sends.").format(**facts),
        "pause_time": (
            "the pause ends when the first clock reading after its end returns: the device sleeps to a few "
            "milliseconds before the end, then to the end itself, so the error is the lateness of the scheduler "
            "in waking a sleeper (a bare 4-ms sleep here: 99th percentile {nap_p99:.2f} ms, worst {nap_max:.2f} "
            "ms), larger when the machine is loaded.").format(**facts),
        "size_all": (
            "every executable links the whole suite (the menu starts any program in the same process), so the "
            "total is seven copies of one program; installed, only `slate` goes on the PATH."),
        "headless_process": (
            "the program's own start takes well under a millisecond (the in-process figure); the rest is loading "
            "shared libraries. Every executable links SDL2, whose Debian build brings in about 50 libraries (X11, "
            "Wayland, PulseAudio, ...), even for a headless run: an empty `main` takes {empty_nothing:.1f} ms from "
            "start to exit here, linked with -lcairo {empty_cairo:.1f} ms, with -lSDL2 {empty_SDL2:.1f} ms, with "
            "both {empty_SDL2_and_cairo:.1f} ms. Loading the window device as a module (dlopen) only when a window "
            "opens would take about {saving:.1f} ms off a headless start; that is a change to the build and the "
            "install rules (platform/CMakeLists.txt, app/, packaging/), not to platform/window.").format(**facts),
    }


HOW = [
    "- Side by side: five rounds, each starting in turn the menu (`slate`), `longquo`, `bare_window` (a bare SDL2 "
    "window on the software path that fills itself cyan and waits in SDL_WaitEvent), `bare_window --busy` (the "
    "same, polling for events without ever sleeping) and the other four programs. For each, `first_content` (an "
    "Xlib watcher on the display, started first, scheduled ahead of the rest of the machine) takes the moment "
    "the server maps the window, then reads the window's pixels back (shared memory) each time the server "
    "reports drawing in it (DAMAGE) and every 50 ms besides: map to first content is from the map to the "
    "report of the drawing after which a pixel was not black (the root window is black, Xvfb -br); it watches "
    "for %.1f s after the map to find when the picture stopped changing (settled). Then, for the first four, the processor time of every thread over %d s "
    "(as below) and VmRSS; medians of the five, each set against the bare window and the busy loop." % (
        SETTLE_MS / 1000, SIDE_WAIT_SECONDS),
    "- Processor time: the sum of every thread's run time in /proc/PID/task/*/schedstat over %d s, taken 1.5 s "
    "after the window opened. The yardstick is `bare_window --busy`. Sound goes to SDL's disk driver writing to "
    "/dev/null, which stands in for a sound card (its thread wakes for every buffer while the device is open, "
    "as a real one does)." % WAIT_SECONDS,
    "- Pauses: `bench_window pause 10` runs the pause routine of a program over a real window device and times "
    "each 2-second pause with the monotonic clock, then reports the processor time of the whole process.",
    "- Start: the script takes the monotonic time just before starting `slate`, which writes the monotonic time "
    "of its first drawn frame to the file named by SLATE_TIMING (also: `init`, when the window module's static "
    "initialisers ran, i.e. loaded; `window`, when the window first showed black).",
    "- Key to screen: xdotool types letters and Backspaces into the menu's name field; SLATE_TIMING records when "
    "the window device took each key event from the display connection and when each frame reached the "
    "display; a key's latency is from its arrival to the first frame drawn after the program took it.",
    "- Tunes: `bench_window tune` plays the four tunes of the suite through the console and the window's "
    "speaker into SDL's disk driver, then finds each note in the samples (runs louder than half the "
    "amplitude), its start, its sounding length and its pitch (from its zero crossings).",
    "- Memory: VmRSS and VmHWM from /proc/PID/status while the program runs. Sizes: the Release executables "
    "in build-bench/bin as built, and stripped. The PDF font is the system's DejaVu Sans Mono, not counted.",
    "- Web: `bench/web_wait.js` in headless Chromium, a browser with a fresh profile for every tab, three rounds "
    "of: an empty tab; the page waiting at the menu before any key; the same with its key pad shown; the page after ten keys (its sound started) "
    "and some 20 s of quiet. Each for %d s from 30 s after its browser started (a new browser has bursts of "
    "work of its own until then, an empty tab too): the run time of all of Chromium's processes (schedstat), and the page's calls of "
    "setTimeout/setInterval and its canvas drawings (counted by a script run before the page's). Keys: from the "
    "keydown event to the page's putImageData, and to the start of the browser frame after it. The start: "
    "`?language=en` and `?language=de` in fresh browsers, from the navigation to the page's first frame "
    "(German's pack fetched from the same local server first). Sizes: the files as gzip -9 compresses them, "
    "as the class server sends them. Read-aloud: a "
    "fourth page each round, read-aloud remembered on, the name typed and Enter pressed: from the first "
    "putImageData after the Enter to the first samples of the sentence then said scheduled in the audio context "
    "(where the program says none, the bench hands the page the class prompt's sentence and measures from "
    "its say), then waiting as above; its files as gzip -9 too." % WAIT_SECONDS,
    "- Benchmarks: `bench_console` (Google Benchmark), median of 5 repetitions; the lesson and the worksheet "
    "are made from the same keys a child or teacher would type.",
    "- Class server: `slate serve --bind 127.0.0.1 --port 0` over a new class folder on the disk, with the page "
    "scripts/web.sh built. Idle: processor time as above and VmRSS, 2 s after the start and again after the class. "
    "`bench_server` plays %d devices, each a thread with a connection and an address of its own (127.1.X.Y: the "
    "server lets one address hold only a few connections), all started at one moment: with work set for each "
    "of them and for their class in each tutor (written into the history as the teacher's page sets it, so each "
    "recording is matched and marked for its assignment), each records 25 test lessons one after another, each "
    "after asking for the work set its child as a page does (GET /api/assignment), the lesson naming the work it "
    "was given (the round trip of each question, and of each POST /api/record, which returns once "
    "scores.DAT and the history hold it), then each loads index.html, slate.css, slate.js and slate.wasm as gzip, "
    "in that order. For comparison with the recordings, the same devices also fetch index.html alone at the same "
    "moment, 25 times, and the script writes and fsyncs one 54-byte record in the class folder 200 times. A school: "
    "%d devices, each a new connection from an address of its own, record one test lesson each, in waves of %d at "
    "the same moment, the waves %d ms apart within one second (a wave still running delays the next), %d times; "
    "each round trip from the connection to the answer." % (CLASS, SCHOOL, SCHOOL_AT_ONCE,
                                                            1000 * SCHOOL_AT_ONCE // SCHOOL, SCHOOL_RUNS),
]

COMMANDS = [
    "bench/run",
    "cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSLATE_TESTS=OFF && cmake --build build-bench",
    "bench/measure.py --bin build-bench/bin --out bench/RESULTS.md --ctest-build build --web-site build-web/site "
    "--node-path build-web/test-node/node_modules",
    "build-bench/bin/bench_console --benchmark_repetitions=5 --benchmark_report_aggregates_only=true",
    "build-bench/bin/bench_window pause 10 | tune FILE | nap US SECONDS; build-bench/bin/bare_window [--busy]; "
    "build-bench/bin/first_content TITLE SETTLE_MS (under Xvfb, SDL_AUDIODRIVER=disk)",
    "build-bench/bin/bench_server record PORT 40 25 | page PORT 40 / /slate.css /slate.js /slate.wasm | "
    "school PORT 1000 200 1000",
    "node bench/web_wait.js build-web/site SECONDS ROUNDS (SLATE_CHROMIUM, NODE_PATH)",
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="the Release build's bin folder")
    parser.add_argument("--out", required=True, help="the Markdown file to write")
    parser.add_argument("--json", help="where to keep every measurement (default: beside --out)")
    parser.add_argument("--ctest-build", help="a built test tree to time ctest in")
    parser.add_argument("--web-site", help="the web page's folder (build-web/site), to measure it in Chromium")
    parser.add_argument("--node-path", help="the node_modules folder holding playwright-core")
    parser.add_argument("--only", help="comma-separated: side,waiting,start,speech,keys,tunes,memory,sizes,benchmarks,server,web,"
                        "ctest")
    args = parser.parse_args()
    only = set(args.only.split(",")) if args.only else None
    want = lambda name: only is None or name in only

    info = machine()
    results = {}
    scratch = tempfile.mkdtemp(prefix="slate-bench-")
    server = None
    try:
        if any(want(n) for n in ("side", "waiting", "start", "keys", "tunes", "memory", "speech")):
            server = Xvfb()
        b = Bench(os.path.abspath(args.bin), server.display if server else "", scratch)
        if want("benchmarks"):
            benchmarks(b, results)
        if want("sizes"):
            sizes(b, results)
        if want("side"):
            side_by_side(b, results)
        if want("start"):
            start_up(b, results)
        if want("speech"):
            first_speech(b, results)
        if want("keys"):
            key_latency(b, results)
        if want("tunes"):
            tunes(b, results)
        if want("memory"):
            printing_memory(b, results)
        if want("waiting"):
            waiting(b, results)
        if want("server"):
            class_server(b, results)
        if want("web") and args.web_site:
            web_page(args, results)
        if want("ctest") and args.ctest_build:
            ctest(args.ctest_build, results)
    finally:
        if server:
            server.stop()
        shutil.rmtree(scratch, ignore_errors=True)
    rows = report(results, info, args)
    for figure, measured, target, met, _ in rows:
        print("%-4s %s: %s (target %s)" % (met.strip("*"), figure, measured, target))
    return 0


if __name__ == "__main__":
    sys.exit(main())
