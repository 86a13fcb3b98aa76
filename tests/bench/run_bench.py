"""Every figure of docs/performance.md, measured in one run on private Xvfb
servers, printed as the rows of its table: the figure, the median and range
over repeated runs, the budget, the reference measured in the same run, the
ratio, and the command that reproduces the row. It judges nothing.

    python3 tests/bench/run_bench.py [--once] [GROUP ...]

GROUP is one of start, game, present, keys, move, picture (all by default).
--once runs every benchmark once and briefly, as CI does, to keep them
building and running; its figures are too short to quote.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(HERE, "..", "window"))
os.environ.setdefault("AK_RUNTIME_DIR", os.path.join(ROOT, "build", "game"))
os.environ.setdefault("AK_GAME", os.path.join(os.environ["AK_RUNTIME_DIR"], "korvalembitrus"))
os.environ.setdefault("AK_GAME_TABLES", os.path.join(ROOT, "build", "game-tables.json"))
os.environ.setdefault("AK_SCREENSHOTS", tempfile.gettempdir())  # the window tests' modules ask
BENCH_DIR = os.environ.get("AK_BENCH_DIR", os.path.join(ROOT, "build", "tests", "bench"))

from Xlib import X  # noqa: E402
from game_tables import (DEFAULT_PALETTE, EGA_RGB, desktop_for_whole_window,  # noqa: E402
                         largest_whole_scale)
from xsession import SCREEN_H, SCREEN_W, Program, XServer, pixel_value, start_game  # noqa: E402
from test_playthrough import ANIMALS, Screen, placement_keys, shows_score_page  # noqa: E402

ONCE = "--once" in sys.argv
GROUPS = [a for a in sys.argv[1:] if not a.startswith("--")] or [
    "start", "game", "present", "keys", "move", "picture"]
START_RUNS = 2 if ONCE else 11
REPETITIONS = 1 if ONCE else 7
IDLE_WINDOWS, IDLE_WINDOW_S = (1, 1) if ONCE else (5, 2)
BENCH_FLAGS = (["--benchmark_min_time=0.02"] if ONCE else
               [f"--benchmark_repetitions={REPETITIONS}", "--benchmark_min_time=0.3"])
TITLE_ROW = 300  # a screen row through "KORVALEMBITRUS"
# Displays whose default window is exactly 1, 2 and 3 times the screen.
DISPLAYS = {scale: desktop_for_whole_window(scale) for scale in (1, 2, 3)}
BENCH_CMD = "python3 tests/bench/run_bench.py"
# The title's colour under the default palette (entry 12), as an X pixel value.
LIGHT_RED = pixel_value(EGA_RGB[DEFAULT_PALETTE[12]])


# Medians that a later group's row takes as its reference, by name.
MEASURED = {}


def command(group):
    return f"`{BENCH_CMD} {group}`"


def spread(values, unit, digits=1):
    values = sorted(values)
    if len(values) == 1:
        return f"{values[0]:.{digits}f} {unit} (one run)"
    return (f"{statistics.median(values):.{digits}f} {unit} "
            f"({values[0]:.{digits}f}–{values[-1]:.{digits}f}, {len(values)} runs)")


def row(figure, measured, budget, reference, ratio, group):
    print(f"| {figure} | {measured} | {budget} | {reference} | {ratio} | {command(group)} |",
          flush=True)


def ratio_of(values, references):
    return f"{statistics.median(values) / statistics.median(references):.2f}"


# --- the window, seen from outside -----------------------------------------

def title_shown(window):
    """Whether the row through the title shows its colour, read straight from
    the server (a few kilobytes, so the polling hardly loads the machine)."""
    width, height = window.size()
    scale = largest_whole_scale(width, height)
    top = (height - SCREEN_H * scale) // 2
    row = window.xwindow.get_image(0, top + TITLE_ROW * scale, width, 1, X.ZPixmap, 0xFFFFFFFF)
    return any(p & 0xFFFFFF == LIGHT_RED for p in memoryview(row.data).cast("I"))


def proc_status_kb(pid, name):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    raise KeyError(name)


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()  # fields[0] is field 3
    return int(fields[11]) + int(fields[12])  # utime + stime


def start_to_frame(server, program):
    """Milliseconds from starting the program to its first frame on the
    server, and its resident memory once it has settled."""
    started = time.monotonic()
    process = program()
    try:
        window = process.window(process.title)
        while not title_shown(window):
            time.sleep(0.0005)
        took = (time.monotonic() - started) * 1000
        time.sleep(0.3)
        return took, proc_status_kb(process.process.pid, "VmRSS") / 1024
    finally:
        process.kill()


def start_group():
    """The game and the minimal SDL2 program started in turn, and each
    start-up trade-off taken the other way."""
    compose_table = "/usr/share/X11/locale/en_US.UTF-8/Compose"
    with XServer(*DISPLAYS[2]) as server:
        def program(argv, cwd, title, **env):
            def start():
                process = Program(server, argv, cwd, **env)
                process.title = title
                return process
            return start

        def game(**env):
            return program([os.environ["AK_GAME"]], os.environ["AK_RUNTIME_DIR"],
                           "Animal Korvalembitrus", **env)

        def minimal(**env):
            return program([os.path.join(BENCH_DIR, "minimal_sdl_window")], BENCH_DIR,
                           "minimal SDL2 window", **env)

        programs = {
            "game": game(),
            "minimal": minimal(),
            "game with the locale's Compose table": game(XCOMPOSEFILE=compose_table),
            "game with D-Bus autolaunch": game(DBUS_SESSION_BUS_ADDRESS="autolaunch:"),
            "minimal without a Compose table": minimal(XCOMPOSEFILE="/dev/null"),
            "minimal without D-Bus autolaunch": minimal(DBUS_SESSION_BUS_ADDRESS="disabled:"),
        }
        times = {name: [] for name in programs}
        memory = {name: [] for name in programs}
        for _ in range(START_RUNS):
            for name, start in programs.items():
                took, rss = start_to_frame(server, start)
                times[name].append(took)
                memory[name].append(rss)
    reference = "minimal SDL2 program " + spread(times["minimal"], "ms")
    row("Start to the first frame (2× window)", spread(times["game"], "ms"),
        "under the minimal SDL2 program", reference,
        ratio_of(times["game"], times["minimal"]), "start")
    for name in ("game with the locale's Compose table", "game with D-Bus autolaunch"):
        row(f"Start to the first frame, {name} (trade-off)", spread(times[name], "ms"), "—",
            "the game as shipped " + spread(times["game"], "ms"),
            ratio_of(times[name], times["game"]), "start")
    for name in ("minimal without a Compose table", "minimal without D-Bus autolaunch"):
        row(f"Start to the first frame, {name} (trade-off)", spread(times[name], "ms"), "—",
            reference, ratio_of(times[name], times["minimal"]), "start")
    MEASURED["minimal memory"] = memory["minimal"]
    row("Resident memory at the title", spread(memory["game"], "MB"),
        "under the minimal SDL2 program",
        "minimal SDL2 program " + spread(memory["minimal"], "MB"),
        ratio_of(memory["game"], memory["minimal"]), "start")


def idle_ticks(pid):
    """Scheduler ticks in each of IDLE_WINDOWS windows of IDLE_WINDOW_S."""
    ticks = []
    for _ in range(IDLE_WINDOWS):
        before = cpu_ticks(pid)
        time.sleep(IDLE_WINDOW_S)
        ticks.append(cpu_ticks(pid) - before)
    return ticks


def idle_row(where, ticks):
    seconds = IDLE_WINDOWS * IDLE_WINDOW_S
    row(f"CPU while waiting {where}", f"{sum(ticks)} ticks in {seconds:g} s "
        f"({min(ticks)}–{max(ticks)} per {IDLE_WINDOW_S:g} s)", "0 ticks", "—", "—", "game")


def game_group():
    """One whole run of the game: waits at the title, on the field and in a
    picture pause, both games played through, memory at the end."""
    with XServer(*DISPLAYS[2]) as server:
        game = start_game(server)
        try:
            window = game.window()
            pid = game.process.pid
            while not title_shown(window):
                time.sleep(0.01)
            time.sleep(0.5)
            idle_row("at the title", idle_ticks(pid))
            window.keys("space", "space")  # the title, the first instructions
            time.sleep(0.5)
            idle_row("on the play field", idle_ticks(pid))
            pause = []
            for game_number in (1, 2):
                for animal in ANIMALS:
                    window.keys(*placement_keys(animal)[1], delay_ms=10)
                    if animal == ANIMALS[0]:
                        time.sleep(0.15)  # into the 1.6 s picture pause
                        before = cpu_ticks(pid)
                        time.sleep(1.3)
                        pause.append(cpu_ticks(pid) - before)
                window.wait_for(lambda image: shows_score_page(Screen(image)), 60,
                                "the score page")
                if game_number == 1:
                    window.keys("space", "space", "space")  # score, second instructions twice
                    time.sleep(0.5)
            rss = proc_status_kb(pid, "VmRSS") / 1024
            hwm = proc_status_kb(pid, "VmHWM") / 1024
            window.keys("space", "space")  # the score page, the closing prompt
            status = game.wait_exit(timeout=20)
        finally:
            game.kill()
    row("CPU during a picture pause", f"{sum(pause)} ticks in {len(pause)} × 1.3 s",
        "0 ticks", "—", "—", "game")
    minimal = MEASURED.get("minimal memory")
    row("Resident memory after both games", f"{rss:.1f} MB (peak {hwm:.1f} MB; one run, "
        f"exit status {status})", "1.5 times the minimal SDL2 program at its frame",
        f"minimal SDL2 program {spread(minimal, 'MB')} (start group)" if minimal else
        "the start group, run with this one", f"{hwm / statistics.median(minimal):.2f} (peak)"
        if minimal else "—", "start game")


# --- benchmark programs -----------------------------------------------------

def run_benchmark(program, display=None, flags=(), window_manager=False, cpu=None):
    """Each benchmark's real time per iteration in µs, one per repetition;
    with a dictionary `cpu`, its CPU time per iteration goes there alike."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        argv = [os.path.join(BENCH_DIR, program), *BENCH_FLAGS, *flags,
                f"--benchmark_out={out.name}", "--benchmark_out_format=json"]
        def run(env=None):
            done = subprocess.run(argv, env=env, cwd=BENCH_DIR, capture_output=True, text=True)
            if done.returncode != 0:
                raise RuntimeError(f"{program} failed ({done.returncode}): {done.stderr}")

        if display:
            with XServer(*display, window_manager=window_manager) as server:
                run(server.env())
        else:
            run()
        with open(out.name) as f:
            report = json.load(f)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}
    times = {}
    for b in report["benchmarks"]:
        if b.get("run_type", "iteration") == "iteration":
            times.setdefault(b["run_name"], []).append(b["real_time"] * scale[b["time_unit"]])
            if cpu is not None:
                cpu.setdefault(b["run_name"], []).append(b["cpu_time"] * scale[b["time_unit"]])
    return times


def present_group():
    for scale, display in DISPLAYS.items():
        cpu = {}
        ours = run_benchmark("present_bench", display, cpu=cpu)
        refs = run_benchmark("sdl_blit_bench", display)
        blit = refs["reference/sdl_8bit_blit_whole_screen"]
        floor = refs["reference/server_copy_whole_window"]
        whole = ours["present/whole_screen"]
        row(f"Present of a whole new screen, {scale}×", spread(whole, "µs", 0),
            "1.5 times the server's copy; below SDL's 8-bit blit",
            f"SDL blit {spread(blit, 'µs', 0)}; server copy {spread(floor, 'µs', 0)}",
            f"{ratio_of(whole, blit)} of the blit, {ratio_of(whole, floor)} of the copy",
            "present")
        step = ours["present/silhouette_step"]
        MEASURED.setdefault("step present", step)
        row(f"Present of a silhouette step, {scale}×", spread(step, "µs", 0),
            "under the server's copy of the whole window", f"server copy {spread(floor, 'µs', 0)}",
            f"{ratio_of(step, floor)} of the copy", "present")
        step_cpu = cpu["present/silhouette_step"]
        row(f"CPU of a silhouette step's present, {scale}×", spread(step_cpu, "µs", 0),
            "only the changed part: no scan of the whole screen",
            f"server copy {spread(floor, 'µs', 0)}", f"{ratio_of(step_cpu, floor)} of the copy",
            "present")
        if scale == 2:
            row("Present of a new palette, 2×", spread(ours["present/new_palette"], "µs", 0),
                "—", "—", "—", "present")
    # A 1366 x 768 laptop in fullscreen: a whole multiple, then one smooth
    # scale to 1024 x 768.
    ours = run_benchmark("present_bench", (1366, 768), ["--fullscreen"], window_manager=True)
    for name, what in (("whole_screen", "a whole new screen"), ("silhouette_step", "a silhouette step")):
        row(f"Present of {what}, fullscreen 1366 × 768 (smooth)",
            spread(ours[f"present/{name}"], "µs", 0), "—", "—", "—", "present")


def keys_group():
    """Each key's time against the display server's copy of the whole window
    on a display of the same size, measured in turn in the same run: the
    landing changes every pixel, so that copy is its floor."""
    for scale, display in DISPLAYS.items():
        times = run_benchmark("key_bench", display)
        floor = run_benchmark("sdl_blit_bench", display)["reference/server_copy_whole_window"]
        reference = f"server copy {spread(floor, 'µs', 0)}"
        row(f"Key to present, an arrow step, {scale}×",
            spread(times["key_to_present/arrow_step"], "µs", 0), "under the server's copy",
            reference, f"{ratio_of(times['key_to_present/arrow_step'], floor)} of the copy",
            "keys")
        row(f"Key to present, a landing (picture drawn), {scale}×",
            spread(times["key_to_present/landing"], "µs", 0), "1.5 times the server's copy",
            reference, f"{ratio_of(times['key_to_present/landing'], floor)} of the copy", "keys")


def move_group():
    times = run_benchmark("silhouette_move_bench")
    step = MEASURED.get("step present")
    row("A silhouette move (two XOR draws of 41 × 41)", spread(times["silhouette_move"], "µs", 2),
        "0.1 of the step's present at 1×",
        f"present of a silhouette step, 1×, {spread(step, 'µs', 0)} (present group)" if step
        else "the present group, run with this one",
        f"{ratio_of(times['silhouette_move'], step)} of the present" if step else "—",
        "present move")


def picture_group():
    """The medians against the pixel count, with the straight line through
    them (least squares): how far the cost is from growing linearly, each
    size's cost a pixel against the whole screen's."""
    times = run_benchmark("picture_read_bench")
    sizes, medians = [], []
    for name, values in times.items():
        width, height = map(int, name.split("/")[1].split("x"))
        sizes.append(width * height)
        medians.append(statistics.median(values))
    whole = medians[sizes.index(max(sizes))] / max(sizes)
    for (name, values), pixels, median in zip(times.items(), sizes, medians):
        width, height = map(int, name.split("/")[1].split("x"))
        row(f"Picture read and drawn, {width} × {height} ({pixels} pixels)",
            spread(values, "µs"), "grows linearly", f"the {SCREEN_W} × {SCREEN_H} picture, a pixel",
            f"{median / pixels / whole:.2f} a pixel", "picture")
    slope, fixed = statistics.linear_regression(sizes, medians)
    off = max(abs(fixed + slope * n - t) for n, t in zip(sizes, medians)) / max(medians)
    row("Picture read and drawn, the line through the four sizes",
        f"{fixed:.1f} µs + {slope * 1000:.2f} ns a pixel", "grows linearly",
        f"the {SCREEN_W} × {SCREEN_H} picture's time",
        f"every size within {off:.2f} of it off the line", "picture")


def main():
    print("| Figure | Median (range) | Budget | Reference, same run | Ratio | Command |")
    print("|---|---|---|---|---|---|", flush=True)
    for group in GROUPS:
        globals()[f"{group}_group"]()
    print("| Web build | printed by `bash scripts/test_web.sh` | — | — | — | — |")


if __name__ == "__main__":
    main()
