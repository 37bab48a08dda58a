"""Orca, Debian's screen reader, listening to the game, and what it said.

Orca refuses to start while another Orca of the same user runs anywhere on the machine (its
launcher asks pgrep), and a player's own screen reader is such an Orca. So Orca runs where no
other process of the machine can be seen: in a PID namespace of its own, with a /proc of its
own (unshare; through a user namespace where the user may not make one otherwise). The user's
Orca is never replaced or stopped, and two such tests run side by side. Where no namespace can
be made the test is skipped (exit 77), saying why.

Orca writes every utterance to its debug log as a line "HH:MM:SS.ffffff - SPEECH OUTPUT:
'words'", stamped with the wall-clock time, and with no speech synthesizer it goes no further.
Orca 43 runs with speech switched off, as it still logs all it would say; Orca 48 logs none of
the messages it presents (the game's announcements among them) with speech off, so it runs with
speech on and its speech server factory none. The log goes to a pseudo-terminal: Orca writes a
file in blocks of several kilobytes but a terminal line by line, so the test sees each utterance
as it comes and need not guess how long Orca takes. The test takes steps (a key, an action);
after Orca has stopped, each utterance belongs to the last step taken before its time stamp.
"""

import datetime
import json
import os
import pty
import re
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

STAMP = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - ")
# The voice follows the words: a dictionary, or None for Orca 48's default voice.
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?(\{.*\}|None)?$")


from atspi_game import Failure

# The ways of running Orca apart, from the one that needs the least: root makes a PID namespace
# directly, anyone else through a user namespace that maps the user to itself (so that the
# buses' EXTERNAL authentication still names the user). When unshare dies, so does Orca, and
# with it its namespace.
APART = [["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"],
         ["unshare", "--map-current-user", "--pid", "--fork", "--mount-proc", "--kill-child"]]

# The exit status by which a test says it was skipped (ctest's SKIP_RETURN_CODE).
SKIPPED = 77


def apart_from_other_orcas():
    """The command prefix that runs a program where no other process of the machine can be
    seen; ends the test as skipped where there is none."""
    reasons = []
    for prefix in APART:
        try:
            probe = subprocess.run(prefix + ["true"], stdin=subprocess.DEVNULL,
                                   capture_output=True, text=True)
        except OSError as error:
            reasons.append("%s: %s" % (" ".join(prefix), error))
            continue
        if probe.returncode == 0:
            return prefix
        reasons.append("%s: %s" % (" ".join(prefix), probe.stderr.strip() or
                                   "exit status %d" % probe.returncode))
    print("Skipped: Orca must run where no other Orca of this machine can be seen, since it "
          "refuses to start beside one, and this machine lets this user make no PID "
          "namespace:\n  " + "\n  ".join(reasons))
    sys.exit(SKIPPED)


def orca_version():
    """Orca's major version: 43 for "orca 43.1", 48 for "Orca version 48.1, AT-SPI2 ..."."""
    printed = subprocess.run(["orca", "--version"], capture_output=True, text=True).stdout
    match = re.search(r"(\d+)\.\d+", printed)
    if not match:
        raise Failure("orca --version printed no version: %r" % printed)
    return int(match.group(1))


ORCA_VERSION = orca_version()


def moment_of(hours, minutes, seconds):
    """The time (seconds since the epoch) of a time of day that has just been written."""
    now = datetime.datetime.now()
    whole = float(seconds)
    moment = now.replace(hour=int(hours), minute=int(minutes), second=int(whole),
                         microsecond=round((whole - int(whole)) * 1e6) % 1000000)
    if moment - now > datetime.timedelta(hours=12):  # written before midnight, read after
        moment -= datetime.timedelta(days=1)
    return moment.timestamp()


def orca_says(words):
    """`words` as Orca's log writes them: it ends an utterance whose last character is a letter
    or a digit with a full stop, for the pause."""
    return words + "." if words and words[-1].isalnum() else words


class Orca:
    """Starts Orca in the caller's session (the session's D-Bus, AT-SPI bus and X display) with
    its settings in a folder of its own, apart from every other Orca, and collects what it
    says."""

    def __init__(self):
        apart = apart_from_other_orcas()
        self._folder = tempfile.TemporaryDirectory(prefix="orca-")
        self._master, self._terminal = pty.openpty()
        tty.setraw(self._terminal)  # no carriage returns added to the lines
        self._spoken = []  # (time, words)
        self._lines = []  # (time of the last stamp before it, line)
        self._last_stamp = 0.0
        self._changed = threading.Condition()
        # What Orca prints on its terminal: why it refuses to start, if it does.
        self._printed_path = os.path.join(self._folder.name, "printed")
        self._printed = open(self._printed_path, "w")
        speech = ["--disable", "speech"]
        if ORCA_VERSION >= 48:
            speech = []
            with open(os.path.join(self._folder.name, "user-settings.conf"), "w") as settings:
                json.dump({"general": {"speechServerFactory": ""},
                           "profiles": {"default": {"profile": ["Default", "default"]}},
                           "pronunciations": {}, "keybindings": {}}, settings)
        # The process is unshare; Orca is its child (orca_pid).
        self._process = subprocess.Popen(
            apart + ["orca", "--user-prefs", self._folder.name, "--debug-file",
                     os.ttyname(self._terminal)] + speech,
            stdin=subprocess.DEVNULL, stdout=self._printed, stderr=subprocess.STDOUT)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        pending = b""
        while True:
            ready, _, _ = select.select([self._master], [], [], 0.1)
            if not ready:
                if self._process.poll() is not None:
                    break
                continue
            try:
                chunk = os.read(self._master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                if self._process.poll() is not None:
                    break
                time.sleep(0.05)
                continue
            pending += chunk
            *lines, pending = pending.split(b"\n")
            with self._changed:
                for line in lines:
                    self._take(line.decode("utf-8", "replace"))
                self._changed.notify_all()
        # Whoever waits for words learns at once that Orca has ended.
        with self._changed:
            self._changed.notify_all()

    def _take(self, line):
        stamp = STAMP.match(line)
        if stamp:
            self._last_stamp = moment_of(*stamp.groups())
        self._lines.append((self._last_stamp, line))
        match = SPEECH.match(line)
        if match:
            hours, minutes, seconds, words, _ = match.groups()
            self._spoken.append((moment_of(hours, minutes, seconds), words.rstrip()))

    def spoken(self):
        with self._changed:
            return list(self._spoken)

    def wait_for(self, condition, timeout):
        """Waits until condition(spoken) holds; False after `timeout` seconds."""
        end = time.monotonic() + timeout
        with self._changed:
            while not condition(self._spoken):
                left = end - time.monotonic()
                if left <= 0 or self._process.poll() is not None:
                    return False
                self._changed.wait(left)
            return True

    def wait_for_quiet(self, quiet, timeout):
        """Waits until nothing has been said for `quiet` seconds (at most `timeout`)."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            count = len(self.spoken())
            time.sleep(quiet)
            if len(self.spoken()) == count:
                return

    def orca_pid(self):
        """Orca's own process, unshare's child, as this test's namespace numbers it; None once
        it has ended."""
        pid = self._process.pid
        try:
            with open("/proc/%d/task/%d/children" % (pid, pid)) as children:
                pids = children.read().split()
        except OSError:
            return None
        return int(pids[0]) if pids else None

    def stop(self):
        """Ends Orca; afterwards everything it said has been read. Orca's handler of the stop
        signal runs only when an event wakes its main loop, so a key that does nothing (Shift)
        wakes it. The signal goes to Orca itself: unshare would die of it at once, Orca with
        it, before it has said everything."""
        orca = self.orca_pid()
        if orca is not None:
            os.kill(orca, signal.SIGTERM)
        end = time.monotonic() + 20
        while self._process.poll() is None and time.monotonic() < end:
            subprocess.run(["xdotool", "key", "shift"], check=False)
            time.sleep(0.3)
        stopped = self._process.poll() is not None
        if not stopped:
            self._process.kill()
            self._process.wait()
        self._reader.join()
        os.close(self._terminal)
        os.close(self._master)
        if not stopped:
            raise Failure("Orca did not stop")

    def printed(self):
        """What Orca printed on its standard output and error so far."""
        with open(self._printed_path, errors="replace") as printed:
            return printed.read()

    def exit_status(self):
        """Orca's exit status, or None while it runs."""
        return self._process.poll()

    def log_tail(self, count=60):
        return "\n".join(line for _, line in self._lines[-count:])

    def log_between(self, start, end, count=400):
        """Orca's log from `start` to `end`, at most its first `count` lines."""
        lines = [line for moment, line in self._lines if start <= moment < end]
        return "\n".join(lines[:count])

    def close(self):
        if self._process.poll() is None:
            self._process.kill()
            self._process.wait()
        self._printed.close()
        self._folder.cleanup()


class Step:
    """One move of the player and what Orca must say for it: a list of utterances, each a
    string or a pattern (which may also span several utterances, one per line); None when the
    step is not judged."""

    def __init__(self, name, move, says):
        self.name = name
        self.move = move
        self.says = says
        self.time = None
        self.heard = []

    def hears_what_it_says(self, heard):
        wanted = "\n".join(word.pattern if isinstance(word, re.Pattern) else re.escape(word)
                           for word in self.says)
        return re.fullmatch(wanted, "\n".join(heard)) is not None

    def judge(self):
        """None when what was heard is what the step says, else what it says."""
        if self.says is None or self.hears_what_it_says(self.heard):
            return None
        shown = [word.pattern if isinstance(word, re.Pattern) else word for word in self.says]
        return "expected %r" % shown


class Listening:
    """Takes steps while Orca listens, each when Orca has finished with the one before."""

    def __init__(self, orca):
        self.orca = orca
        self.steps = []

    def take(self, name, move, says=None, until=None):
        """Makes the move, then waits until Orca has said what the step says, or `until`, and
        then nothing more for a moment."""
        step = Step(name, move, says)
        step.time = time.time()
        self.steps.append(step)
        move()
        if says:
            self.orca.wait_for(lambda spoken: step.hears_what_it_says(
                [words for moment, words in spoken if moment >= step.time]), timeout=20)
        if until is not None:
            self.orca.wait_for(
                lambda spoken: any(moment >= step.time and words == until
                                   for moment, words in spoken), timeout=60)
        self.orca.wait_for_quiet(0.5 if says or until else 0.8, timeout=30)
        return step

    def judge(self):
        """Stops Orca, gives each utterance to its step, prints every step with what it heard,
        and returns the number of steps that heard otherwise than they say."""
        # What Orca says while it stops belongs to no step of the game.
        self.steps.append(Step("Orca stops", None, None))
        self.steps[-1].time = time.time()
        self.orca.stop()
        for moment, words in self.orca.spoken():
            owner = None
            for step in self.steps:
                if step.time <= moment:
                    owner = step
            if owner is not None:
                owner.heard.append(words)
        failures = 0
        for index, step in enumerate(self.steps):
            verdict = step.judge()
            if step.says is None:
                print("   %s: %s" % (step.name, " / ".join(step.heard)))
            elif verdict is None:
                print("ok: %s: %s" % (step.name, " / ".join(step.heard)))
            else:
                failures += 1
                print("FAIL: %s: heard %r, %s" % (step.name, step.heard, verdict))
                print("Orca's log for this step:\n" + self.orca.log_between(
                    step.time, self.steps[index + 1].time), file=sys.stderr)
        return failures
