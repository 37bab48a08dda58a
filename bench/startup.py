#!/usr/bin/python3
"""Start-up benchmark: a program against a bare Qt window of the same size, in one run.

Starts a private Xvfb, then runs the program and the baseline alternately (one warm-up pair,
then --runs pairs) under startup_probe, which measures from outside: time from exec to the
window mapped and painted, peak resident memory, and CPU time, wake-ups and repaints during a
"still" phase (nothing done) and a "clock" phase (after a click on the set-problem button for
the program; the baseline is left alone). Prints the medians and the program/baseline ratios.

    bench/startup.py [options] [PROGRAM [ARGS...]]     (PROGRAM defaults to the game)
    bench/startup.py --self-check                      (checks the harness itself)

Absolute times drift between batches on a shared machine; compare the ratios of one run.
"""

import argparse
import os
import select
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "default")

# The set-problem button's centre in window coordinates.
SET_PROBLEM_BUTTON = "575,60"

# (key, label, scale, target ratio or None); scale turns the probe's unit into the shown one.
ROWS = [
    ("mapped_ms", "time to mapped (ms)", 1, None),
    ("painted_ms", "time to painted (ms)", 1, 1.25),
    ("startup_cpu_ms", "CPU utime+stime to paint (ms)", 1, None),
    ("startup_run_ms", "time on CPU to paint (ms)", 1, None),
    ("startup_hwm_kb", "peak RSS at paint (MB)", 1 / 1024, None),
    ("hwm_kb", "peak RSS at end (MB)", 1 / 1024, 1.15),
    ("still_cpu_ms", "still: CPU utime+stime (ms)", 1, None),
    ("still_run_ms", "still: time on CPU (ms)", 1, None),
    ("still_wakeups", "still: wake-ups", 1, None),
    ("still_damage_bursts", "still: repaints", 1, None),
    ("click_paint_ms", "click to repaint (ms; -1 none)", 1, None),
    ("clock_cpu_ms", "clock: CPU utime+stime (ms)", 1, None),
    ("clock_run_ms", "clock: time on CPU (ms)", 1, None),
    ("clock_wakeups", "clock: wake-ups", 1, None),
    ("clock_damage_bursts", "clock: repaints", 1, None),
    ("clock_damage_rects", "clock: repainted rectangles", 1, None),
]


class Xvfb:
    """A private X server on the first free display, gone when the block ends."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-nocursor"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], 15)
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                self.process.kill()
                sys.exit("startup.py: Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.runtime_dir = tempfile.TemporaryDirectory(prefix="startup-runtime-")
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()
        self.runtime_dir.cleanup()

    def environment(self):
        """The caller's environment, pointed at this server and at X11 alone."""
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        env.setdefault("XDG_RUNTIME_DIR", self.runtime_dir.name)
        return env


def run_probe(args, env, command, click):
    probe = [args.probe, "--settle", str(args.settle), "--phase", str(args.phase),
             "--lead", str(args.lead)]
    if click:
        probe += ["--click", click]
    result = subprocess.run(probe + ["--"] + command, env=env, capture_output=True, text=True,
                            timeout=args.settle + 2 * args.phase + args.lead + 60)
    if result.returncode != 0:
        sys.exit("startup.py: probe failed on %s\n%s%s" % (command, result.stdout, result.stderr))
    figures = {}
    for line in result.stdout.splitlines():
        key, _, value = line.partition("=")
        try:
            figures[key] = float(value)
        except ValueError:
            figures[key] = value
    return figures


def ratio_text(game, base):
    if base == 0:
        return "-" if game == 0 else "inf"
    return "%.2f" % (game / base)


def paired_ratio(key, base_runs, game_runs):
    """Median of the runs' own ratios: each pair ran back to back, so slow drifts of the
    machine's load cancel out."""
    ratios = [game[key] / base[key] for base, game in zip(base_runs, game_runs) if base[key] > 0]
    return "%.2f" % statistics.median(ratios) if ratios else "-"


def report(args, base_runs, game_runs):
    print("%d runs each after a warm-up; medians; ratio = program / bare Qt window" % args.runs)
    print("phases: still %.1f s, then %s, %.1f s lead, clock %.1f s" % (
        args.phase, "click at " + args.click if args.click else "no click", args.lead,
        args.phase))
    print("%-30s %9s %9s %6s %7s  %s" % ("", "baseline", "program", "ratio", "paired", "target"))
    failures = []
    for key, label, scale, target in ROWS:
        if key not in game_runs[0]:
            continue  # a phase this run left out (no click, so no click-to-repaint)
        game = statistics.median(run[key] for run in game_runs) * scale
        if key not in base_runs[0]:
            print("%-30s %9s %9.1f" % (label, "-", game))
            continue
        base = statistics.median(run[key] for run in base_runs) * scale
        verdict = ""
        if target is not None:
            met = base > 0 and game / base <= target
            verdict = "<= %.2f %s" % (target, "met" if met else "MISSED")
            if not met:
                failures.append(label)
        print("%-30s %9.1f %9.1f %6s %7s  %s" % (
            label, base, game, ratio_text(game, base), paired_ratio(key, base_runs, game_runs),
            verdict))
    last = game_runs[-1]
    print("program window %s; repaint bounds in window coordinates (last run): still %s, "
          "clock %s" % (last["window"], last["still_damage_bounds"], last["clock_damage_bounds"]))
    return failures


def measure(args):
    base_runs, game_runs = [], []
    with Xvfb() as server:
        env = server.environment()
        base = [args.baseline]
        for _ in range(args.warmup):
            run_probe(args, env, base, None)
            run_probe(args, env, args.program, args.click)
        for index in range(args.runs):
            # Alternate the order so that neither side always runs second.
            order = [("base", base), ("game", args.program)]
            if index % 2:
                order.reverse()
            for side, command in order:
                figures = run_probe(args, env, command, args.click if side == "game" else None)
                (base_runs if side == "base" else game_runs).append(figures)
                if args.verbose:
                    print(side, figures, flush=True)
    failures = report(args, base_runs, game_runs)
    if args.check and failures:
        print("targets missed: " + ", ".join(failures))
        return 1
    return 0


def self_check(args):
    """Runs the baseline and the toy programs once each and checks what the probe saw."""
    args.settle, args.phase, args.lead = 0.3, 2.0, 1.0
    checks = []

    def expect(condition, text):
        checks.append((condition, text))

    with Xvfb() as server:
        env = server.environment()
        bare = run_probe(args, env, [args.baseline], None)
        late = run_probe(args, env, [args.toy, "--children", "0", "--late-paint", "400"],
                         "600,600")
        toy = run_probe(args, env, [args.toy], None)
    for name, figures in (("bare", bare), ("late", late), ("toy", toy)):
        print(name, figures)
    expect(bare["window"].startswith("681x669"), "baseline window is 681x669")
    expect(bare["painted_ms"] >= bare["mapped_ms"] > 0, "baseline painted after mapped")
    expect(late["painted_ms"] - late["mapped_ms"] >= 400, "a late first paint counts as late")
    expect(late["click_paint_ms"] >= 0, "a click reaches the program and its repaint is seen")
    for phase in ("still", "clock"):
        expect(bare[phase + "_damage_bursts"] == 0, "a still window repaints nothing (%s)" % phase)
    # The toy's clock label is 30 x 30 at 10, 10 and ticks once a second.
    expect(1 <= toy["clock_damage_bursts"] <= 3, "a one-second clock repaints about twice in 2 s")
    expect(toy["clock_damage_bounds"] == "30x30+10+10", "only the clock label is repainted")
    expect(toy["startup_hwm_kb"] > bare["startup_hwm_kb"], "220 widgets take more memory")
    failed = [text for condition, text in checks if not condition]
    for text in failed:
        print("FAILED: " + text)
    print("self-check: %d passed, %d failed" % (len(checks) - len(failed), len(failed)))
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", nargs=argparse.REMAINDER,
                        help="program and its arguments (default: the game)")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--warmup", type=int, default=1, help="warm-up pairs, not counted")
    parser.add_argument("--phase", type=float, default=5.0, help="seconds in each phase")
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds between the first paint and the still phase")
    parser.add_argument("--lead", type=float, default=0.5,
                        help="seconds between the click and the clock phase")
    parser.add_argument("--click", default=SET_PROBLEM_BUTTON,
                        help="window position X,Y clicked in the program before the clock "
                             "phase ('' for none; default %s)" % SET_PROBLEM_BUTTON)
    parser.add_argument("--baseline", default=os.path.join(BUILD, "bench", "bare_window"))
    parser.add_argument("--toy", default=os.path.join(BUILD, "bench", "toy_window"))
    parser.add_argument("--probe", default=os.path.join(BUILD, "bench", "startup_probe"))
    parser.add_argument("--check", action="store_true",
                        help="exit 1 when a target ratio is missed")
    parser.add_argument("--self-check", action="store_true",
                        help="check the harness on the baseline and toy programs")
    parser.add_argument("--verbose", action="store_true", help="print every run's figures")
    args = parser.parse_args()
    if args.self_check:
        return self_check(args)
    if not args.program:
        args.program = [os.path.join(BUILD, "window", "minaseria")]
    args.program[0] = os.path.abspath(args.program[0])
    if args.runs < 1:
        parser.error("--runs must be at least 1")
    return measure(args)


if __name__ == "__main__":
    sys.exit(main())
