#!/usr/bin/python3
"""Start-up benchmark: a program against baseline programs, in one batch.

Starts the tests' private session (an X server, which lives through the batch as a desktop's
display does, and a session bus), then runs the program and each baseline in turn (one warm-up round, then --runs
rounds, the order rotating from round to round) under startup_probe, which measures from
outside: time from exec to the window mapped and painted, peak resident memory, and CPU time,
wake-ups and repaints during a "still" phase (nothing done) and a "clock" phase (after a click on
the set-problem button for the program; the baselines are left alone). Prints the medians and
the program's ratio to each baseline, and checks the targets:

    bare   a Qt window of the game's size with nothing in it (bench/bare_window)
    text   the same window drawing one line of Japanese text in the game's font
           (bench/text_window): time to painted <= 1.10, peak RSS <= 1.03
    solo   Debian's sgt-puzzles Solo, a generic Sudoku (GTK 3), when installed:
           time to painted < 1.00

    bench/startup.py [options] [PROGRAM [ARGS...]]     (PROGRAM defaults to the game)
    bench/startup.py --self-check                      (checks the harness itself)

The programs share the session's bus, which starts none of the machine's services: with --portal
none (the default) no settings portal is on it, and with --portal real Debian's xdg-desktop-portal
and its first installed back end are started on it before the batch, as a desktop has them
running.

Absolute times drift between batches on a shared machine; compare the ratios of one run.
"""

import argparse
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "default")

# The window's design as the tests know it (tests/lib/window_design.py): ctest names its printer,
# and by hand the default build's is used.
os.environ.setdefault("MINASERIA_WINDOW_DESIGN",
                      os.path.join(BUILD, "tests", "window_design_printer"))
sys.path.insert(0, os.path.join(ROOT, "tests", "lib"))
import window_design  # noqa: E402

# How often a batch starts another X server after its own ended under it.
MAX_SERVER_RESTARTS = 3

DESIGN = window_design.load()
# The set-problem button's centre in window coordinates, and the window's size.
SET_PROBLEM_BUTTON = "%d,%d" % DESIGN.centre("問題セット")
WINDOW_SIZE = "%dx%d" % DESIGN.window_size()

# (key, label, scale); scale turns the probe's unit into the shown one.
ROWS = [
    ("mapped_ms", "time to mapped (ms)", 1),
    ("painted_ms", "time to painted (ms)", 1),
    ("startup_cpu_ms", "CPU utime+stime to paint (ms)", 1),
    ("startup_run_ms", "time on CPU to paint (ms)", 1),
    ("startup_hwm_kb", "peak RSS at paint (MB)", 1 / 1024),
    ("hwm_kb", "peak RSS at end (MB)", 1 / 1024),
    ("still_cpu_ms", "still: CPU utime+stime (ms)", 1),
    ("still_run_ms", "still: time on CPU (ms)", 1),
    ("still_wakeups", "still: wake-ups", 1),
    ("still_damage_bursts", "still: repaints", 1),
    ("click_paint_ms", "click to repaint (ms; -1 none)", 1),
    ("clock_cpu_ms", "clock: CPU utime+stime (ms)", 1),
    ("clock_run_ms", "clock: time on CPU (ms)", 1),
    ("clock_wakeups", "clock: wake-ups", 1),
    ("clock_damage_bursts", "clock: repaints", 1),
    ("clock_damage_rects", "clock: repainted rectangles", 1),
]

# The program's targets: (key, baseline, strict, limit) for program / baseline < or <= limit.
TARGETS = [
    ("painted_ms", "text", False, 1.10),
    ("hwm_kb", "text", False, 1.03),
    ("painted_ms", "solo", True, 1.00),
]


# The desktop's settings portal as Debian installs it, and its back ends in the order a GNOME
# desktop prefers them (scripts/packages.sh's BENCH_PACKAGES).
PORTAL = "/usr/libexec/xdg-desktop-portal"
PORTAL_BACKENDS = ["/usr/libexec/xdg-desktop-portal-gnome", "/usr/libexec/xdg-desktop-portal-gtk"]
PORTAL_NAME = "org.freedesktop.portal.Desktop"

class Subject:
    """One program the batch runs: its short name, what it is, its command line, and the
    window position clicked before the clock phase (None for none)."""

    def __init__(self, name, title, command, click=None):
        self.name, self.title, self.command, self.click = name, title, command, click


class Session:
    """The tests' private desktop session (tests/session/run-in-session --x --hold): an X
    server on the first free display and a private session bus, with the caller's display,
    bus, desktop, toolkit and locale variables left behind, and on the bus the settings portal
    asked for (Bus); gone when the block ends.

    Like a desktop's display, the server outlives the programs run on it (-noreset): per-display
    state that programs leave for the next ones, such as GTK's choice of visual, which costs the
    first GTK program Mesa's GL set-up, stays the same for every measured run. Without it, the
    server would start afresh after each run or not, depending on whether some helper (a D-Bus
    or accessibility daemon) happens to hold a connection to it."""

    def __init__(self, portal="none"):
        self.portal, self.bus = portal, None

    def __enter__(self):
        self.process = subprocess.Popen(
            [os.path.join(ROOT, "tests", "session", "run-in-session"), "--x", "--hold"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.env = {}
        for line in self.process.stdout:
            if line == "\n":
                break
            name, _, value = line.rstrip("\n").partition("=")
            self.env[name] = value
        if "DISPLAY" not in self.env:
            self.process.kill()
            sys.exit("startup.py: the session's X server did not start")
        self.bus = Bus(self.env, self.portal)
        try:
            self.env = self.bus.start()
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if self.bus:
            self.bus.stop()
        self.process.stdin.close()
        self.process.wait()

    def ended(self):
        """Whether the X server has ended: the session then ends too."""
        try:
            self.process.wait(timeout=2)
            return True
        except subprocess.TimeoutExpired:
            return False

    def environment(self):
        return self.env


class ProbeFailed(Exception):
    pass


def installed_backend():
    """The settings portal's first installed back end, or None."""
    return next((path for path in PORTAL_BACKENDS if os.access(path, os.X_OK)), None)


def portal_text(portal):
    if portal == "none":
        return "no settings portal"
    return "Debian's settings portal (%s, back end %s)" % (
        os.path.basename(PORTAL), os.path.basename(installed_backend()))


class Bus:
    """The session's bus, with the real settings portal on it where asked: its back end first,
    then the portal, each waited for until it owns its name, so that no program measured pays
    for a portal starting up."""

    def __init__(self, env, portal):
        self.env, self.portal = dict(env), portal
        self.processes = []

    def daemon(self, command, env, **options):
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **options)
        self.processes.append(process)
        return process

    def start(self):
        if self.portal == "real":
            self.start_portal()
        return self.env

    def start_portal(self):
        backend = installed_backend()
        if not os.access(PORTAL, os.X_OK) or backend is None:
            raise SystemExit("startup.py: --portal real needs xdg-desktop-portal and one of %s "
                             "(source scripts/packages.sh; ensure_packages "
                             "\"${BENCH_PACKAGES[@]}\")" % ", ".join(PORTAL_BACKENDS))
        # As on a GNOME desktop, with the settings' defaults (GSettings in memory, not the
        # machine's dconf).
        env = dict(self.env, XDG_CURRENT_DESKTOP="GNOME", GSETTINGS_BACKEND="memory",
                   GIO_USE_VFS="local")
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        self.daemon([backend], env, **quiet)
        self.wait_for_name("org.freedesktop.impl.portal.desktop." +
                           os.path.basename(backend).rsplit("-", 1)[1])
        self.daemon([PORTAL, "--replace"], env, **quiet)
        self.wait_for_name(PORTAL_NAME)

    def wait_for_name(self, name):
        if subprocess.run(["gdbus", "wait", "--session", "--timeout", "20", name], env=self.env,
                          stdout=subprocess.DEVNULL).returncode != 0:
            raise SystemExit("startup.py: %s did not appear on the batch's bus" % name)

    def settings_answer(self):
        """Whether the settings portal on the bus reads a value."""
        return subprocess.run(
            ["gdbus", "call", "--session", "--dest", PORTAL_NAME, "--object-path",
             "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.portal.Settings.Read",
             "org.freedesktop.appearance", "color-scheme"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0

    def stop(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes = []


def run_probe(args, env, command, click):
    probe = [args.probe, "--settle", str(args.settle), "--phase", str(args.phase),
             "--lead", str(args.lead)]
    if click:
        probe += ["--click", click]
    result = subprocess.run(probe + ["--"] + command, env=env, capture_output=True, text=True,
                            timeout=args.settle + 2 * args.phase + args.lead + 60)
    if result.returncode != 0:
        raise ProbeFailed("probe failed on %s\n%s%s" % (command, result.stdout, result.stderr))
    figures = {}
    for line in result.stdout.splitlines():
        key, _, value = line.partition("=")
        try:
            figures[key] = float(value)
        except ValueError:
            figures[key] = value
    return figures


def median(runs, key, scale=1):
    return statistics.median(run[key] for run in runs) * scale


def paired_ratio(key, game_runs, base_runs):
    """Median of the rounds' own ratios: the program and the baseline ran in the same round,
    so slow drifts of the machine's load cancel out. None when no round has a baseline above 0."""
    ratios = [game[key] / base[key] for game, base in zip(game_runs, base_runs) if base[key] > 0]
    return statistics.median(ratios) if ratios else None


def ratio_text(ratio):
    return "-" if ratio is None else "%.2f" % ratio


def print_medians_and_ratios(game, baselines, runs):
    """One row a figure: the medians of every program, then the program's paired ratio to
    each baseline."""
    names = [game.name] + [base.name for base in baselines]
    print("%-30s" % "" + "".join("%9s" % name for name in names)
          + "".join("%7s" % ("/" + base.name) for base in baselines))
    for key, label, scale in ROWS:
        if key not in runs[game.name][0]:
            continue  # a phase this run left out (no click, so no click-to-repaint)
        cells = ["%9.1f" % median(runs[name], key, scale) if key in runs[name][0] else "%9s" % "-"
                 for name in names]
        ratios = ["%7s" % (ratio_text(paired_ratio(key, runs[game.name], runs[base.name]))
                           if key in runs[base.name][0] else "-")
                  for base in baselines]
        print("%-30s" % label + "".join(cells) + "".join(ratios))


def check_targets(game, baselines, runs):
    """Prints each target the baselines allow, judged on the paired ratio; returns those
    missed."""
    labels = {key: label for key, label, _ in ROWS}
    present = {base.name for base in baselines}
    failures = []
    print("targets (paired ratio; ratio of the medians in brackets):")
    for key, name, strict, limit in TARGETS:
        if name not in present:
            continue
        paired = paired_ratio(key, runs[game.name], runs[name])
        base = median(runs[name], key)
        of_medians = median(runs[game.name], key) / base if base > 0 else None
        met = paired is not None and (paired < limit if strict else paired <= limit)
        text = "%s, %s / %s %s %.2f" % (labels[key], game.name, name, "<" if strict else "<=",
                                        limit)
        print("  %-50s %s (%s) %s" % (text, ratio_text(paired), ratio_text(of_medians),
                                     "met" if met else "MISSED"))
        if not met:
            failures.append("%s / %s" % (labels[key], name))
    return failures


def report(args, game, baselines, runs):
    print("%d rounds after %d warm-up round(s); each round runs every program once, in an order "
          "that rotates" % (args.runs, args.warmup))
    print("phases: still %.1f s, then %s, %.1f s lead, clock %.1f s; on the tests' private "
          "X server and session bus, with %s" % (
              args.phase, "click at %s (the program only)" % game.click if game.click else
              "no click", args.lead, args.phase, portal_text(args.portal)))
    for subject in [game] + baselines:
        print("  %-8s %-58s window %s" % (subject.name, subject.title,
                                         runs[subject.name][-1]["window"]))
    print("medians; /NAME: the program's ratio to that baseline, median of the rounds' ratios")
    print_medians_and_ratios(game, baselines, runs)
    last = runs[game.name][-1]
    print("program's repaint bounds in window coordinates (last run): still %s, clock %s" % (
        last["still_damage_bounds"], last["clock_damage_bounds"]))
    return check_targets(game, baselines, runs)


def baselines_of(args):
    """The baselines this machine can run: the two Qt windows, and Solo when it is installed."""
    baselines = [
        Subject("bare", "bare Qt window, " + WINDOW_SIZE, [args.baseline]),
        Subject("text", "Qt window, one line of Japanese text in the game's font",
                [args.text_window]),
    ]
    if args.solo and os.access(args.solo, os.X_OK):
        baselines.append(Subject("solo", "sgt-puzzles Solo (%s)" % args.solo, [args.solo]))
    elif args.solo:
        print("startup.py: %s is not installed (Debian package sgt-puzzles); Solo left out"
              % args.solo)
    return baselines


def rotated(subjects, index):
    """The round's running order: each subject takes each place in turn, so that none always
    runs first or right after the same one."""
    shift = index % len(subjects)
    return subjects[shift:] + subjects[:shift]


def run_round(args, env, subjects, index):
    """Every subject once, in the round's order; their figures by name."""
    figures = {}
    for subject in rotated(subjects, index):
        figures[subject.name] = run_probe(args, env, subject.command, subject.click)
        if args.verbose and index >= 0:
            print(subject.name, figures[subject.name], flush=True)
    return figures


def run_rounds(args, subjects):
    """The warm-up and the measured rounds; each subject's runs in round order. Another user
    of the machine may end the X server: the unfinished round then runs again on a new one,
    after a new warm-up, a few times at most."""
    runs = {subject.name: [] for subject in subjects}
    restarts = 0
    while len(runs[subjects[0].name]) < args.runs:
        with Session(args.portal) as server:
            env = server.environment()
            if args.portal == "real" and not server.bus.settings_answer():
                sys.exit("startup.py: the settings portal does not answer")
            try:
                for _ in range(args.warmup):
                    run_round(args, env, subjects, -1)
                while len(runs[subjects[0].name]) < args.runs:
                    index = len(runs[subjects[0].name])
                    for name, figures in run_round(args, env, subjects, index).items():
                        runs[name].append(figures)
            except ProbeFailed as failure:
                if not server.ended() or restarts == MAX_SERVER_RESTARTS:
                    raise
                restarts += 1
                print("startup.py: the X server ended during round %d; running it again on a "
                      "new server\n%s" % (len(runs[subjects[0].name]) + 1, failure), flush=True)
    return runs, restarts


def measure(args):
    title = " ".join([os.path.relpath(args.program[0], ROOT)] + args.program[1:])
    game = Subject("program", title, args.program, args.click)
    baselines = baselines_of(args)
    runs, restarts = run_rounds(args, [game] + baselines)
    if restarts:
        print("(the X server was started again %d time(s) during the batch)" % restarts)
    failures = report(args, game, baselines, runs)
    if args.check and failures:
        print("targets missed: " + ", ".join(failures))
        return 1
    return 0


def self_check(args):
    """Runs the baselines and the toy programs once each and checks what the probe saw."""
    args.settle, args.phase, args.lead = 0.3, 2.0, 1.0
    checks = []

    def expect(condition, text):
        checks.append((condition, text))

    solo = args.solo if args.solo and os.access(args.solo, os.X_OK) else None
    with Session() as server:
        env = server.environment()
        expect(not server.bus.settings_answer(), "the batch's bus starts no settings portal")
        seen = {
            "bare": run_probe(args, env, [args.baseline], None),
            "text": run_probe(args, env, [args.text_window], None),
            "late": run_probe(args, env, [args.toy, "--children", "0", "--late-paint", "400"],
                              "600,600"),
            "toy": run_probe(args, env, [args.toy], None),
        }
        if solo:
            seen["solo"] = run_probe(args, env, [solo], None)
    if os.access(PORTAL, os.X_OK) and installed_backend():
        with Session("real") as server:
            expect(server.bus.settings_answer(), "%s answers on the batch's bus"
                   % portal_text("real"))
    for name, figures in seen.items():
        print(name, figures)
    bare, text, late, toy = seen["bare"], seen["text"], seen["late"], seen["toy"]
    for name in ("bare", "text"):
        expect(seen[name]["window"].startswith(WINDOW_SIZE),
               "%s window is %s" % (name, WINDOW_SIZE))
    for name in seen:
        expect(seen[name]["painted_ms"] >= seen[name]["mapped_ms"] > 0,
               "%s painted after mapped" % name)
    expect(late["painted_ms"] - late["mapped_ms"] >= 400, "a late first paint counts as late")
    expect(late["click_paint_ms"] >= 0, "a click reaches the program and its repaint is seen")
    for name in ("bare", "text", "solo"):
        for phase in ("still", "clock"):
            if name in seen:
                expect(seen[name][phase + "_damage_bursts"] == 0,
                       "a still window repaints nothing (%s, %s)" % (name, phase))
    # The toy's clock label is 30 x 30 at 10, 10 and ticks once a second.
    expect(1 <= toy["clock_damage_bursts"] <= 3, "a one-second clock repaints about twice in 2 s")
    expect(toy["clock_damage_bounds"] == "30x30+10+10", "only the clock label is repainted")
    expect(toy["startup_hwm_kb"] > bare["startup_hwm_kb"], "220 widgets take more memory")
    # fontconfig, freetype, harfbuzz and the font file are the text window's whole difference.
    expect(text["startup_hwm_kb"] > bare["startup_hwm_kb"] + 1024,
           "drawing Japanese text takes at least a megabyte more than an empty window")
    if solo:
        # GTK maps a small unnamed leader window too; the probe must pick the playing window.
        width, height = (int(n) for n in seen["solo"]["window"].split("+")[0].split("x"))
        expect(width >= 200 and height >= 200, "Solo's playing window is the one measured")
    failed = [message for condition, message in checks if not condition]
    for message in failed:
        print("FAILED: " + message)
    print("self-check: %d passed, %d failed" % (len(checks) - len(failed), len(failed)))
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", nargs=argparse.REMAINDER,
                        help="program and its arguments (default: the game)")
    parser.add_argument("--runs", type=int, default=7, help="rounds measured")
    parser.add_argument("--warmup", type=int, default=1, help="warm-up rounds, not counted")
    parser.add_argument("--phase", type=float, default=5.0, help="seconds in each phase")
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds between the first paint and the still phase")
    parser.add_argument("--lead", type=float, default=0.5,
                        help="seconds between the click and the clock phase")
    parser.add_argument("--click", default=SET_PROBLEM_BUTTON,
                        help="window position X,Y clicked in the program before the clock "
                             "phase ('' for none; default %s)" % SET_PROBLEM_BUTTON)
    parser.add_argument("--baseline", default=os.path.join(BUILD, "bench", "bare_window"),
                        help="the bare Qt window")
    parser.add_argument("--text-window", default=os.path.join(BUILD, "bench", "text_window"),
                        help="the Qt window with one line of Japanese text")
    parser.add_argument("--solo", default="/usr/games/sgt-solo",
                        help="sgt-puzzles Solo, left out when not installed ('' to leave out)")
    parser.add_argument("--toy", default=os.path.join(BUILD, "bench", "toy_window"))
    parser.add_argument("--probe", default=os.path.join(BUILD, "bench", "startup_probe"))
    parser.add_argument("--portal", choices=("none", "real"), default="none",
                        help="the settings portal on the programs' session bus: none, or "
                             "Debian's real one with its back end, started before the batch")
    parser.add_argument("--check", action="store_true",
                        help="exit 1 when a target ratio is missed")
    parser.add_argument("--self-check", action="store_true",
                        help="check the harness on the baselines and the toy programs")
    parser.add_argument("--verbose", action="store_true", help="print every run's figures")
    args = parser.parse_args()
    if not args.program:
        args.program = [os.path.join(BUILD, "window", "minaseria")]
    args.program[0] = os.path.abspath(args.program[0])
    if args.runs < 1:
        parser.error("--runs must be at least 1")
    try:
        return self_check(args) if args.self_check else measure(args)
    except ProbeFailed as failure:
        sys.exit("startup.py: %s" % failure)


if __name__ == "__main__":
    sys.exit(main())
