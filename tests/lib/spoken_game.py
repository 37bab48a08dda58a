"""A blind player's game as a table of steps: each step is a move (a key, or a screen reader's
action on an element) and what it must make any screen reader tell, in the game's own words:
which element takes the focus, and what the game announces. The table does not know the
reader; each listener turns a step into what it records and judges it:

    tests/e2e/orca_hears.py        Orca on Linux (AT-SPI): key echoes, Orca's readings
    tests/e2e/atspi_hears.py       the AT-SPI events themselves, with no screen reader
    tests/windows/uia_hears.py     a recording UI Automation stand-in under Wine (Windows)

The last two judge a log of what the reader was told, one line a thing, through `LogListener`.

The table plays against a `game`, the window as the listener's accessibility interface shows it:
    game.read_board()        the board as 81 tile numbers, 0 for an empty cell
    game.kanji()             the nine palette tiles' names, in palette order
    game.message()           the message line's text
    game.button(name), game.cell(row, column), game.palette(index)   elements to act on
    game.press(element)      a screen reader's default action on the element
    game.press_all(elements) the same for each in turn, as one move
    game.note(cell)          a screen reader's way to the note of the indicator's tile in a cell
    game.notes_by_click      whether that way is a click at the cell, which gives the board the
                             focus (where the platform offers no second action)
"""

import re
import subprocess
import time

import spoken_words

# The program's own words (tests/lib/spoken_words.py).
WORDS = spoken_words.load()
SET_PROBLEM_MESSAGE = WORDS.word("set problem")
TENTH_MISS = WORDS.word("tenth miss")
ANSWER_SHOWN = WORDS.word("answer shown")
ANSWER_HIDDEN = WORDS.word("answer hidden")
PALETTE = WORDS.word("palette")
BOARD = WORDS.word("board")
# The fields and the arrow buttons, by what a reader calls them.
PROBLEM_FIELD = WORDS.word("element Text1")
MISS_FIELD = WORDS.word("element Text2")
TIME_FIELD = WORDS.word("element Text3")
PROBLEM_UP = WORDS.word("element Command3")
PROBLEM_DOWN = WORDS.word("element Command4")
NOTE_ACTION = WORDS.word("note action")


class Failure(Exception):
    pass


# What takes the focus in a step.
class Button:
    def __init__(self, name):
        self.name = name


class Field:
    def __init__(self, name):
        self.name = name


class BoardEntered:
    """The board takes the focus: the name of the cell under its cursor, and of the nine cells
    of that row."""

    def __init__(self, cursor, row):
        self.cursor = cursor
        self.row = row


class CursorMoved:
    """An arrow moves the board's cursor: the cell's name, and the names of the row it entered
    (None when it stayed in its row)."""

    def __init__(self, cursor, row):
        self.cursor = cursor
        self.row = row


class BoardClicked:
    """A click on a cell gives the board the focus: the name of the cell under its cursor, then,
    where the click moved the cursor, the name of the cell clicked."""

    def __init__(self, cursor, cell):
        self.cursor = cursor
        self.cell = cell


class PaletteEntered:
    """The palette takes the focus: the name of the box under its cursor."""

    def __init__(self, box):
        self.box = box


class PaletteMoved:
    """The palette's cursor moves: the name of the box it moved to."""

    def __init__(self, box):
        self.box = box


class Key:
    """A key pressed through the X server, as xdotool names it."""

    def __init__(self, name):
        self.name = name

    def __call__(self):
        subprocess.run(["xdotool", "key", self.name], check=True)


class Step:
    """One move and what it must make a reader tell: `focus`, what takes the focus (or None);
    `told`, the game's announcement (words, a pattern, or None for none); `renamed`, the new
    name of what has the focus where the move changes it (a placement on the cursor's cell),
    which a reader may read again. A step that is not `judged` only has to end with the
    announcement `until`."""

    def __init__(self, name, move, focus=None, told=None, judged=True, until=None, renamed=None):
        self.name = name
        self.move = move
        self.key = move if isinstance(move, Key) else None
        self.focus = focus
        self.told = told
        self.judged = judged
        self.until = until
        self.renamed = renamed


def zoom(percent):
    return WORDS.form("zoom", percent)


def misses(count):
    return WORDS.form("misses", count)


def tile_chosen(kanji):
    return WORDS.form("tile chosen", kanji)


def problem_number(number):
    return WORDS.form("problem number", number)


def read_cell(cell, name, kanji):
    """The tile number (0 for none) that cell `cell`, called `name`, shows; `kanji` the
    palette's, in order."""
    shows = WORDS.cell_shows(cell, name)
    if shows is None or shows[0] == "answer" or (shows[1] is not None and shows[1] not in kanji):
        raise Failure("cell %d is named %r" % (cell, name))
    return 0 if shows[1] is None else kanji.index(shows[1]) + 1


def note(tile, added):
    """The announcement of a note of `tile` (its kanji) written or rubbed out."""
    return WORDS.form("note added" if added else "note removed", tile)


def arrows(start, end):
    (row, column), (to_row, to_column) = divmod(start, 9), divmod(end, 9)
    return (["Down" if to_row > row else "Up"] * abs(to_row - row) +
            ["Right" if to_column > column else "Left"] * abs(to_column - column))


def solve(grid):
    """The one completion of a 9 x 9 grid (0 = empty) in which each of 1-9 stands once in every
    row, column and 3 x 3 block; None when there is none."""
    grid = list(grid)

    def allowed(cell, value):
        row, column = divmod(cell, 9)
        top, left = row - row % 3, column - column % 3
        for i in range(9):
            if grid[row * 9 + i] == value or grid[i * 9 + column] == value:
                return False
            if grid[(top + i // 3) * 9 + left + i % 3] == value:
                return False
        return True

    def fill(cell):
        if cell == 81:
            return True
        if grid[cell]:
            return fill(cell + 1)
        for value in range(1, 10):
            if allowed(cell, value):
                grid[cell] = value
                if fill(cell + 1):
                    return True
        grid[cell] = 0
        return False

    return grid if fill(0) else None


class Board:
    """Problem 1 as read from the window after 問題セット, with its solution, and what each cell
    shows as the game goes on."""

    def __init__(self, game):
        self.givens = game.read_board()
        self.solution = solve(self.givens)
        if self.solution is None:
            raise Failure("the board as read has no solution")
        self.kanji = game.kanji()
        self.empty = [cell for cell, given in enumerate(self.givens) if not given]
        self.filled = set()
        self.notes = {}  # cell: the tile numbers noted in it
        self.answer_shown = False

    def tile(self, cell):
        return self.kanji[self.solution[cell] - 1]

    def shows(self, cell):
        """The cell's name as it now reads: an empty cell's notes in tile order after it."""
        if self.answer_shown:
            return WORDS.cell(cell, "answer", self.tile(cell))
        if self.givens[cell] or cell in self.filled:
            return WORDS.cell(cell, "tile", self.tile(cell))
        noted = [self.kanji[tile - 1] for tile in sorted(self.notes.get(cell, ()))]
        return WORDS.cell_notes(cell, noted)

    def toggle_note(self, cell, tile):
        """Writes the note of tile number `tile` in `cell`, or rubs it out; the announcement."""
        noted = self.notes.setdefault(cell, set())
        added = tile not in noted
        (noted.add if added else noted.discard)(tile)
        return note(self.kanji[tile - 1], added)

    def row(self, row):
        return [self.shows(row * 9 + column) for column in range(9)]

    def entered(self, cell):
        """The board takes the focus with its cursor on `cell`."""
        return BoardEntered(self.shows(cell), self.row(cell // 9))

    def moved(self, start, end):
        """An arrow moves the cursor from `start` to `end`."""
        return CursorMoved(self.shows(end), self.row(end // 9) if start // 9 != end // 9 else None)

    def fill_all_but_last(self, game):
        """Places every empty cell but the last by actions."""
        elements = []
        for cell in self.empty[:-1]:
            elements += [game.palette(self.solution[cell] - 1), game.cell(*divmod(cell, 9))]
        game.press_all(elements)
        self.filled.update(self.empty[:-1])

    def solving(self, cell):
        """The announcement of the placement that solves the board, whatever the time."""
        return WORDS.form_pattern("solved", re.escape(WORDS.cell(cell, "tile", self.tile(cell))),
                                  r"[ 0-9:]+")

    def success(self, game, cell):
        """The announcement of the placement that solves the board, with the time that the
        message line now shows."""
        message = game.message()
        shown = WORDS.form_pattern("solved message", r"([ 0-9:]+)").fullmatch(message)
        if shown is None:
            raise Failure("the message line reads %r" % message)
        return WORDS.form("solved", WORDS.cell(cell, "tile", self.tile(cell)), shown.group(1))


def play_by_keys(game, take):
    """The whole game by keys: `take(step)` makes each move and waits for what it tells."""
    def step(name, key, focus=None, told=None, **more):
        return take(Step(name, Key(key), focus, told, **more))

    # The way in, from the problem field where the focus starts.
    step("Tab to ▲", "Tab", Button(PROBLEM_UP))
    step("Tab to ▼", "Tab", Button(PROBLEM_DOWN))
    step("Tab to 問題セット", "Tab", Button("問題セット"))
    step("Space on 問題セット", "space", told=SET_PROBLEM_MESSAGE)
    board = Board(game)
    step("Tab to the miss field", "Tab", Field(MISS_FIELD))
    step("Tab to 解答を見る", "Tab", Button("解答を見る"))
    step("Tab to the time field", "Tab", Field(TIME_FIELD))
    step("Tab to the board", "Tab", board.entered(0))

    # Choosing, placing, missing and moving on the board. Cell 1 is empty in problem 1.
    step("Right", "Right", board.moved(0, 1))
    tile = board.solution[1]
    step("digit %d" % tile, str(tile), told=tile_chosen(board.tile(1)))
    board.filled.add(1)
    step("Space places it", "space", told=board.shows(1), renamed=board.shows(1))
    step("Space on the filled cell", "space", told=misses(1))
    step("Down", "Down", board.moved(1, 10))
    step("Left", "Left", board.moved(10, 9))

    # A note of the chosen tile in the empty cell 9, read with the cell, and rubbed out again.
    # The cell under the cursor is renamed each time, which a reader that reads the focused
    # cell again (Orca 48) says too.
    told = board.toggle_note(9, tile)
    step("M writes a note", "m", told=told, renamed=board.shows(9))
    step("Right", "Right", board.moved(9, 10))
    step("Left to the cell with the note", "Left", board.moved(10, 9))
    told = board.toggle_note(9, tile)
    step("Shift+Space rubs it out", "shift+space", told=told, renamed=board.shows(9))

    # The zoom, from wherever the focus is: the window grows, the game stays as it was.
    step("Ctrl+plus", "ctrl+plus", told=zoom(125))
    step("Ctrl+0", "ctrl+0", told=zoom(100))

    # The palette: its cursor starts at the first tile and is read as it moves; a digit moves
    # it to its tile and picks the tile.
    kanji = board.kanji
    step("Tab to the palette", "Tab", PaletteEntered(kanji[0]))
    step("digit 5", "5", PaletteMoved(kanji[4]), tile_chosen(kanji[4]))
    step("Right", "Right", PaletteMoved(kanji[5]))
    step("Space", "space", told=tile_chosen(kanji[5]))

    # The answer, and the board under it.
    step("Shift+Tab to the board", "shift+Tab", board.entered(9))
    step("Shift+Tab to the time field", "shift+Tab", Field(TIME_FIELD))
    step("Shift+Tab to 解答を見る", "shift+Tab", Button("解答を見る"))
    step("Space shows the answer", "space", told=ANSWER_SHOWN)
    board.answer_shown = True
    step("Tab to the time field", "Tab", Field(TIME_FIELD))
    step("Tab to the board under the answer", "Tab", board.entered(9))
    step("Shift+Tab to the time field", "shift+Tab", Field(TIME_FIELD))
    step("Shift+Tab to 解答を見る", "shift+Tab", Button("解答を見る"))
    step("Space hides the answer", "space", told=ANSWER_HIDDEN)
    board.answer_shown = False

    # The problem number buttons.
    step("Shift+Tab to the miss field", "shift+Tab", Field(MISS_FIELD))
    step("Shift+Tab to 問題セット", "shift+Tab", Button("問題セット"))
    step("Shift+Tab to ▼", "shift+Tab", Button(PROBLEM_DOWN))
    step("Shift+Tab to ▲", "shift+Tab", Button(PROBLEM_UP))
    step("Space on ▲", "space", told=problem_number(2))
    step("Tab to ▼", "Tab", Button(PROBLEM_DOWN))
    step("Space on ▼", "space", told=problem_number(1))

    # A fresh attempt ended by ten misses on a given cell.
    step("Tab to 問題セット", "Tab", Button("問題セット"))
    step("Space on 問題セット", "space", told=SET_PROBLEM_MESSAGE)
    board.filled.clear()
    step("Tab to the miss field", "Tab", Field(MISS_FIELD))
    step("Tab to 解答を見る", "Tab", Button("解答を見る"))
    step("Tab to the time field", "Tab", Field(TIME_FIELD))
    step("Tab to the board", "Tab", board.entered(9))
    step("Right to a given cell", "Right", board.moved(9, 10))
    for count in range(1, 10):
        step("Space, miss %d" % count, "space", told=misses(count))
    step("Space, the tenth miss", "space", told=TENTH_MISS)
    step("Space after the tenth miss", "space")

    # A fresh attempt solved: every empty cell but the last by actions, the last by keys.
    step("Shift+Tab to the time field", "shift+Tab", Field(TIME_FIELD))
    step("Shift+Tab to 解答を見る", "shift+Tab", Button("解答を見る"))
    step("Shift+Tab to the miss field", "shift+Tab", Field(MISS_FIELD))
    step("Shift+Tab to 問題セット", "shift+Tab", Button("問題セット"))
    step("Space on 問題セット", "space", told=SET_PROBLEM_MESSAGE)
    last, before_last = board.empty[-1], board.empty[-2]
    take(Step("every empty cell but the last, by actions", lambda: board.fill_all_but_last(game),
              judged=False, until=WORDS.cell(before_last, "tile", board.tile(before_last))))
    step("Tab to the miss field", "Tab", Field(MISS_FIELD))
    step("Tab to 解答を見る", "Tab", Button("解答を見る"))
    step("Tab to the time field", "Tab", Field(TIME_FIELD))
    # The last action left the cursor on the cell it filled.
    step("Tab to the board", "Tab", board.entered(before_last))
    cursor = before_last
    for arrow in arrows(before_last, last):
        offset = {"Up": -9, "Down": 9, "Left": -1, "Right": 1}[arrow]
        step(arrow, arrow, board.moved(cursor, cursor + offset))
        cursor += offset
    tile = board.solution[last]
    step("digit %d" % tile, str(tile), told=tile_chosen(board.tile(last)))
    solved = step("Space solves the board", "space", told=board.solving(last),
                  renamed=WORDS.cell(last, "tile", board.tile(last)))
    solved.told = board.success(game, last)
    board.filled.add(last)

    # The answer over the solved board.
    step("Shift+Tab to the time field", "shift+Tab", Field(TIME_FIELD))
    step("Shift+Tab to 解答を見る", "shift+Tab", Button("解答を見る"))
    step("Space shows the answer over the solved board", "space", told=ANSWER_SHOWN)


def play_by_actions(game, take):
    """The game by a screen reader's actions alone."""
    def step(name, element, told=None):
        return take(Step(name, lambda: game.press(element), told=told))

    step("問題セット", game.button("問題セット"), SET_PROBLEM_MESSAGE)
    board = Board(game)
    step("▲", game.button(PROBLEM_UP), problem_number(2))
    step("▼", game.button(PROBLEM_DOWN), problem_number(1))
    tile = board.tile(1)
    step("tile " + tile, game.palette(board.solution[1] - 1), tile_chosen(tile))
    step("the indicator", game.palette(9), tile_chosen(tile))
    board.filled.add(1)
    step("row 1, column 2", game.cell(0, 1), board.shows(1))
    step("row 1, column 2 again", game.cell(0, 1), misses(1))
    step("解答を見る", game.button("解答を見る"), ANSWER_SHOWN)
    step("a cell under the answer", game.cell(0, 0))
    step("解答を見る again", game.button("解答を見る"), ANSWER_HIDDEN)
    given = game.cell(1, 1)
    for count in range(2, 10):
        step("a given cell, miss %d" % count, given, misses(count))
    step("a given cell, the tenth miss", given, TENTH_MISS)
    step("a cell after the tenth miss", given)
    step("問題セット again", game.button("問題セット"), SET_PROBLEM_MESSAGE)
    board.filled.clear()
    last, before_last = board.empty[-1], board.empty[-2]
    take(Step("every empty cell but the last", lambda: board.fill_all_but_last(game),
              judged=False, until=WORDS.cell(before_last, "tile", board.tile(before_last))))
    tile = board.tile(last)
    step("tile " + tile, game.palette(board.solution[last] - 1), tile_chosen(tile))
    # A note in the last cell, and rubbed out again. Where the way to a note is a click, it
    # gives the board the focus, on the cell the last action left the cursor on.
    cell = game.cell(*divmod(last, 9))
    focus = (BoardClicked(board.shows(before_last), board.shows(last))
             if game.notes_by_click else None)
    take(Step("a note of %s in the last cell" % tile, lambda: game.note(cell), focus,
              board.toggle_note(last, board.solution[last])))
    take(Step("the note again", lambda: game.note(cell),
              told=board.toggle_note(last, board.solution[last])))
    solved = step("the last cell", cell, board.solving(last))
    solved.told = board.success(game, last)
    step("解答を見る over the solved board", game.button("解答を見る"), ANSWER_SHOWN)
    step("解答を見る once more", game.button("解答を見る"), ANSWER_HIDDEN)


def focus_lines(focus):
    """What a recorder logs when `focus` takes the focus: "focus NAME", the board and the palette
    by the box under their cursor."""
    if isinstance(focus, (Button, Field)):
        return ["focus " + focus.name]
    if isinstance(focus, (BoardEntered, CursorMoved)):
        return ["focus " + focus.cursor]
    if isinstance(focus, BoardClicked):
        return ["focus " + name for name in dict.fromkeys([focus.cursor, focus.cell])]
    if isinstance(focus, (PaletteEntered, PaletteMoved)):
        return ["focus " + focus.box]
    return []


def told_lines(step, focus_lines=focus_lines):
    """What a step must have told, as a recorder logs it: what took the focus (`focus_lines`),
    then "notification: WORDS" for the announcement (a pattern where the words hold the
    time)."""
    lines = focus_lines(step.focus)
    if isinstance(step.told, re.Pattern):
        lines.append(re.compile(re.escape("notification: ") + step.told.pattern))
    elif step.told is not None:
        lines.append("notification: " + step.told)
    return lines


def lines_match(wanted, lines):
    return len(wanted) == len(lines) and all(
        want.fullmatch(line) if isinstance(want, re.Pattern) else want == line
        for want, line in zip(wanted, lines))


def log_lines(path):
    """The lines a recorder has logged to `path` so far; none before it has made the file."""
    try:
        with open(path, encoding="utf-8") as log:
            return log.read().splitlines()
    except FileNotFoundError:
        return []


class LogListener:
    """Takes the table's steps while a recorder logs what a reader is told, and judges them.

    `log()` gives every line logged so far; `heard(line)` a line as the judge compares it with
    `told_lines`, or None for a line it does not judge; `focus_lines(focus)` what the recorder
    logs when `focus` takes the focus; `check(step, raw)`, if given, what else
    is wrong with a judged step's raw lines (None when nothing); `shown(line)` whether a raw line
    helps to explain a failure. Each step is taken once the one before has told what it must
    and then nothing more for `quiet` seconds; a line that comes later still is caught, as the
    next step's."""

    def __init__(self, log, heard, focus_lines=focus_lines, check=None, shown=lambda line: True,
                 quiet=0.5):
        self.log = log
        self.heard = heard
        self.focus_lines = focus_lines
        self.check = check
        self.shown = shown
        self.quiet = quiet
        self.taken = []  # (step, the index of its first line)

    def judged_lines(self, raw):
        return [line for line in map(self.heard, raw) if line]

    def take(self, step):
        start = len(self.log())
        step.move()
        wanted = told_lines(step, self.focus_lines) if step.judged else None
        until = "notification: " + step.until if step.until else None
        end = time.monotonic() + 30
        while time.monotonic() < end:
            told = self.judged_lines(self.log()[start:])
            if wanted is not None and lines_match(wanted, told):
                break
            if until is not None and until in told:
                break
            time.sleep(0.1)
        self.wait_for_quiet()
        self.taken.append((step, start))
        return step

    def wait_for_quiet(self, timeout=10):
        end = time.monotonic() + timeout
        count = -1
        while time.monotonic() < end:
            now = len(self.judged_lines(self.log()))
            if now == count:
                return
            count = now
            time.sleep(self.quiet)

    def judge(self):
        """Prints every step with what it told; returns the number of steps that told
        otherwise."""
        lines = self.log()
        bounds = [start for _, start in self.taken[1:]] + [len(lines)]
        failures = 0
        for (step, start), end in zip(self.taken, bounds):
            raw = lines[start:end]
            told = self.judged_lines(raw)
            if not step.judged:
                print("   %s: %s" % (step.name, " / ".join(told[-1:])))
                continue
            wanted = told_lines(step, self.focus_lines)
            if not lines_match(wanted, told):
                problem = "expected %r" % [w.pattern if isinstance(w, re.Pattern) else w
                                           for w in wanted]
            else:
                problem = self.check(step, raw) if self.check else None
            if problem is None:
                print("ok: %s: %s" % (step.name, " / ".join(told)))
            else:
                failures += 1
                print("FAIL: %s: told %r, %s\n  all it logged: %r" % (
                    step.name, told, problem, [line for line in raw if self.shown(line)]))
        return failures
