"""Figures of the real game under Xvfb: process start to the first frame,
memory and CPU while it waits at the title prompt, and the present benchmark.
Prints what it measured; it judges nothing."""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from Xlib import X  # noqa: E402
from xsession import SCREEN_W, XServer, start_game  # noqa: E402

START_RUNS = 7
IDLE_SECONDS = 10
TITLE_ROW = 300  # a screen row through "KORVALEMBITRUS"
LIGHT_RED = 0xFF5555  # the title's colour under the default palette


def title_shown(window):
    """Whether the row through the title shows its colour, read straight from
    the server (a few kilobytes, so the polling hardly loads the machine)."""
    width, height = window.size()
    scale = max(1, min(width // SCREEN_W, height // 480))
    top = (height - 480 * scale) // 2
    row = window.xwindow.get_image(0, top + TITLE_ROW * scale, width, 1, X.ZPixmap, 0xFFFFFFFF)
    return any(p & 0xFFFFFF == LIGHT_RED for p in memoryview(row.data).cast("I"))


def start_to_title_ms(server):
    started = time.monotonic()
    game = start_game(server)
    try:
        window = game.window()
        while not title_shown(window):
            time.sleep(0.0005)
        return (time.monotonic() - started) * 1000
    finally:
        game.kill()


def proc_fields(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()


def cpu_ticks(pid):
    fields = proc_fields(pid)  # after the name: field 3 is fields[0]
    return int(fields[11]), int(fields[12])  # utime, stime


def memory_kb(pid):
    figures = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            name, _, value = line.partition(":")
            if name in ("VmRSS", "VmHWM"):
                figures[name] = int(value.split()[0])
    return figures


def waiting_figures(server):
    game = start_game(server)
    try:
        window = game.window()
        while not title_shown(window):
            time.sleep(0.01)
        time.sleep(0.5)  # let start-up settle: only the wait is measured
        memory = memory_kb(game.process.pid)
        before = cpu_ticks(game.process.pid)
        time.sleep(IDLE_SECONDS)
        after = cpu_ticks(game.process.pid)
        window.keys("Escape")
        status = game.wait_exit()
    finally:
        game.kill()
    return memory, (after[0] - before[0], after[1] - before[1]), status


def main():
    with XServer(1920, 1080) as server:
        times = sorted(start_to_title_ms(server) for _ in range(START_RUNS))
        print(f"process start to the title presented (1280 x 960 window, {START_RUNS} runs): "
              f"median {statistics.median(times):.1f} ms, "
              f"min {times[0]:.1f} ms, max {times[-1]:.1f} ms")

        memory, (utime, stime), status = waiting_figures(server)
        print(f"resident memory at the title prompt: VmRSS {memory['VmRSS'] / 1024:.1f} MB, "
              f"VmHWM {memory['VmHWM'] / 1024:.1f} MB")
        print(f"CPU while blocked at the title prompt for {IDLE_SECONDS} s: "
              f"{utime + stime} ticks (utime {utime}, stime {stime}, "
              f"{os.sysconf('SC_CLK_TCK')} ticks per second); exit status after ESC {status}")

    # Medians of repeated runs, as other programs share the machine.
    for width, height, window, mode in ((1920, 1080, "1280 x 960 (2x)", []),
                                        (800, 600, "640 x 480 (1x)", []),
                                        (1366, 768, "fullscreen 1024 x 768 (smooth)",
                                         ["--fullscreen"])):
        print(f"\npresent benchmark, {window} window:", flush=True)
        with XServer(width, height, window_manager=bool(mode)) as server:
            subprocess.run([os.environ["AK_PRESENT_BENCH"], *mode, "--benchmark_repetitions=5",
                            "--benchmark_report_aggregates_only=true"],
                           env=server.env(), check=True)


if __name__ == "__main__":
    main()
