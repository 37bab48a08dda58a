#!/usr/bin/python3
"""A blind player's game, judged by what Orca says: every change that a sighted player sees is
spoken once, in the game's words, after the key's echo; moving the cursor speaks only the cell.

    orca_hears.py keys APPLICATION_NAME      the whole game by keys alone (xdotool)
    orca_hears.py actions APPLICATION_NAME   the same moves by AT-SPI actions alone

Runs inside atspi_session.sh (DISPLAY, WINDOW_ID and the session's buses in the environment).
Orca starts once the window has the focus. Each step below is a move and the exact list of what
Orca says for it: its key echo ("tab", "space", "left shift" for Shift+Tab, the digit; arrows
have none), its own reading of what takes the focus, and the game's announcement. Only filling
the board by actions on the way to its last cell is not judged. The board is read through
AT-SPI, which only reads and never speaks.
"""

import os
import re
import subprocess
import sys

import pyatspi

from atspi_game import SET_PROBLEM_MESSAGE, TEN_MISSES_MESSAGE, Failure, GameWindow, run, solve
from orca_log import Listening, Orca, orca_says

ANSWER_SHOWN = "解答を表示しました"
ANSWER_HIDDEN = "解答を隠しました"


def key(name):
    return lambda: subprocess.run(["xdotool", "key", name], check=True)


def told(words):
    """An announcement of the game's, as Orca speaks it."""
    return orca_says(words)


def button(name):
    return [name + " push button."]


def field(name):
    """What Orca reads when a field takes the focus: its name and role, and around them, as the
    field's events happen to fall, its value and the selected text, which Orca shortens at
    times. The time field's value changes every second."""
    value = r"[ 0-9:]*\.?"
    return [re.compile(r"(%s\n)?%s text\.(\n%s ?(selected\.)?)?" % (value, name, value))]


def misses(count):
    return "お手つき %d回" % count


def cell_name(cell, shows):
    return "%d行%d列 %s" % (cell // 9 + 1, cell % 9 + 1, shows)


class Board:
    """Problem 1 as read from the window after 問題セット, with its solution, and what each cell
    shows as the game goes on."""

    def __init__(self, game):
        self.givens = game.read_board()
        self.solution = solve(self.givens)
        if self.solution is None:
            raise Failure("the board as read has no solution")
        self.kanji = [box.name for box in game.palette_buttons()[:9]]
        self.empty = [cell for cell, given in enumerate(self.givens) if not given]
        self.filled = set()
        self.answer_shown = False

    def tile(self, cell):
        return self.kanji[self.solution[cell] - 1]

    def shows(self, cell):
        if self.answer_shown:
            return told(cell_name(cell, "答え " + self.tile(cell)))
        if self.givens[cell] or cell in self.filled:
            return told(cell_name(cell, self.tile(cell)))
        return told(cell_name(cell, "空き"))

    def row(self, row):
        """What Orca reads on entering a row: all nine cells (its "speak full row" setting)."""
        return [self.shows(row * 9 + column) for column in range(9)]

    def entered(self, cell):
        """What Orca reads when the board takes the focus with its cursor on `cell`."""
        return ["盤面.", "table with 9 rows 9 columns"] + self.row(cell // 9)

    def moved(self, start, end):
        """What Orca reads when an arrow moves the cursor: the cell, or on entering another row
        the whole row."""
        return self.row(end // 9) if start // 9 != end // 9 else [self.shows(end)]

    def fill_all_but_last(self, game):
        """Places every empty cell but the last by actions."""
        boxes = game.palette_buttons()
        for cell in self.empty[:-1]:
            game.press(boxes[self.solution[cell] - 1])
            game.press(game.cell(*divmod(cell, 9)))
        self.filled.update(self.empty[:-1])

    def solving(self, cell):
        """The announcement of the placement that solves the board, whatever the time."""
        return re.compile(re.escape(cell_name(cell, self.tile(cell)) + " 正解です。時間は") +
                          r"[ 0-9:]+でした。")

    def success(self, game, cell):
        """The announcement of the placement that solves the board, with the time that the
        message line now shows."""
        message = game.message()
        if not message.startswith("正解です。"):
            raise Failure("the message line reads %r" % message)
        return told(cell_name(cell, self.tile(cell)) + " " + message)


def arrows(start, end):
    (row, column), (to_row, to_column) = divmod(start, 9), divmod(end, 9)
    return (["Down" if to_row > row else "Up"] * abs(to_row - row) +
            ["Right" if to_column > column else "Left"] * abs(to_column - column))


def play_by_keys(game, steps):
    take = steps.take
    # The way in, from the problem field where the focus starts.
    take("Tab to ▲", key("Tab"), ["tab"] + button("問題番号を１つ増やす"))
    take("Tab to ▼", key("Tab"), ["tab"] + button("問題番号を１つ減らす"))
    take("Tab to 問題セット", key("Tab"), ["tab"] + button("問題セット"))
    take("Space on 問題セット", key("space"), ["space", told(SET_PROBLEM_MESSAGE)])
    board = Board(game)
    take("Tab to the miss field", key("Tab"), ["tab"] + field("お手つき回数"))
    take("Tab to 解答を見る", key("Tab"), ["tab"] + button("解答を見る"))
    take("Tab to the time field", key("Tab"), ["tab"] + field("時間"))
    take("Tab to the board", key("Tab"), ["tab"] + board.entered(0))

    # Choosing, placing, missing and moving on the board. Cell 1 is empty in problem 1.
    take("Right", key("Right"), board.moved(0, 1))
    tile = board.solution[1]
    take("digit %d" % tile, key(str(tile)), [str(tile), told("選択した漢字 " + board.tile(1))])
    board.filled.add(1)
    take("Space places it", key("space"), ["space", board.shows(1)])
    take("Space on the filled cell", key("space"), ["space", told(misses(1))])
    take("Down", key("Down"), board.moved(1, 10))
    take("Left", key("Left"), board.moved(10, 9))

    # The palette: its cursor starts at the first tile and is read as it moves; a digit moves
    # it to its tile and picks the tile.
    kanji = board.kanji
    take("Tab to the palette", key("Tab"), ["tab", "使用する漢字 panel."] + button(kanji[0]))
    take("digit 5", key("5"), ["5"] + button(kanji[4]) + [told("選択した漢字 " + kanji[4])])
    take("Right", key("Right"), button(kanji[5]))
    take("Space", key("space"), ["space", told("選択した漢字 " + kanji[5])])

    # The answer, and the board under it.
    take("Shift+Tab to the board", key("shift+Tab"), ["left shift"] + board.entered(9))
    take("Shift+Tab to the time field", key("shift+Tab"), ["left shift"] + field("時間"))
    take("Shift+Tab to 解答を見る", key("shift+Tab"), ["left shift"] + button("解答を見る"))
    take("Space shows the answer", key("space"), ["space", told(ANSWER_SHOWN)])
    board.answer_shown = True
    take("Tab to the time field", key("Tab"), ["tab"] + field("時間"))
    take("Tab to the board under the answer", key("Tab"), ["tab"] + board.entered(9))
    take("Shift+Tab to the time field", key("shift+Tab"), ["left shift"] + field("時間"))
    take("Shift+Tab to 解答を見る", key("shift+Tab"), ["left shift"] + button("解答を見る"))
    take("Space hides the answer", key("space"), ["space", told(ANSWER_HIDDEN)])
    board.answer_shown = False

    # The problem number buttons.
    take("Shift+Tab to the miss field", key("shift+Tab"), ["left shift"] + field("お手つき回数"))
    take("Shift+Tab to 問題セット", key("shift+Tab"), ["left shift"] + button("問題セット"))
    take("Shift+Tab to ▼", key("shift+Tab"), ["left shift"] + button("問題番号を１つ減らす"))
    take("Shift+Tab to ▲", key("shift+Tab"), ["left shift"] + button("問題番号を１つ増やす"))
    take("Space on ▲", key("space"), ["space", told("問題番号 2")])
    take("Tab to ▼", key("Tab"), ["tab"] + button("問題番号を１つ減らす"))
    take("Space on ▼", key("space"), ["space", told("問題番号 1")])

    # A fresh attempt ended by ten misses on a given cell.
    take("Tab to 問題セット", key("Tab"), ["tab"] + button("問題セット"))
    take("Space on 問題セット", key("space"), ["space", told(SET_PROBLEM_MESSAGE)])
    board.filled.clear()
    take("Tab to the miss field", key("Tab"), ["tab"] + field("お手つき回数"))
    take("Tab to 解答を見る", key("Tab"), ["tab"] + button("解答を見る"))
    take("Tab to the time field", key("Tab"), ["tab"] + field("時間"))
    take("Tab to the board", key("Tab"), ["tab"] + board.entered(9))
    take("Right to a given cell", key("Right"), board.moved(9, 10))
    for count in range(1, 10):
        take("Space, miss %d" % count, key("space"), ["space", told(misses(count))])
    take("Space, the tenth miss", key("space"),
         ["space", told(misses(10) + " " + TEN_MISSES_MESSAGE)])
    take("Space after the tenth miss", key("space"), ["space"])

    # A fresh attempt solved: every empty cell but the last by actions, the last by keys.
    take("Shift+Tab to the time field", key("shift+Tab"), ["left shift"] + field("時間"))
    take("Shift+Tab to 解答を見る", key("shift+Tab"), ["left shift"] + button("解答を見る"))
    take("Shift+Tab to the miss field", key("shift+Tab"), ["left shift"] + field("お手つき回数"))
    take("Shift+Tab to 問題セット", key("shift+Tab"), ["left shift"] + button("問題セット"))
    take("Space on 問題セット", key("space"), ["space", told(SET_PROBLEM_MESSAGE)])
    last, before_last = board.empty[-1], board.empty[-2]
    take("every empty cell but the last, by actions", lambda: board.fill_all_but_last(game),
         None, until=told(cell_name(before_last, board.tile(before_last))))
    take("Tab to the miss field", key("Tab"), ["tab"] + field("お手つき回数"))
    take("Tab to 解答を見る", key("Tab"), ["tab"] + button("解答を見る"))
    take("Tab to the time field", key("Tab"), ["tab"] + field("時間"))
    # The last action left the cursor on the cell it filled.
    take("Tab to the board", key("Tab"), ["tab"] + board.entered(before_last))
    cursor = before_last
    for arrow in arrows(before_last, last):
        step = {"Up": -9, "Down": 9, "Left": -1, "Right": 1}[arrow]
        take(arrow, key(arrow), board.moved(cursor, cursor + step))
        cursor += step
    tile = board.solution[last]
    take("digit %d" % tile, key(str(tile)), [str(tile), told("選択した漢字 " + board.tile(last))])
    solved = take("Space solves the board", key("space"), ["space", board.solving(last)])
    solved.says = ["space", board.success(game, last)]
    # The answer over the solved board.
    board.filled.add(last)
    take("Shift+Tab to the time field", key("shift+Tab"), ["left shift"] + field("時間"))
    take("Shift+Tab to 解答を見る", key("shift+Tab"), ["left shift"] + button("解答を見る"))
    take("Space shows the answer over the solved board", key("space"),
         ["space", told(ANSWER_SHOWN)])


def play_by_actions(game, steps):
    take = steps.take
    find_button = lambda name: game.find(pyatspi.ROLE_PUSH_BUTTON, name)
    press = lambda accessible: lambda: game.press(accessible)
    take("問題セット", press(find_button("問題セット")), [told(SET_PROBLEM_MESSAGE)])
    board = Board(game)
    take("▲", press(find_button("問題番号を１つ増やす")), [told("問題番号 2")])
    take("▼", press(find_button("問題番号を１つ減らす")), [told("問題番号 1")])
    boxes = game.palette_buttons()
    tile = board.tile(1)
    take("tile " + tile, press(boxes[board.solution[1] - 1]), [told("選択した漢字 " + tile)])
    take("the indicator", press(boxes[9]), [told("選択した漢字 " + tile)])
    board.filled.add(1)
    take("row 1, column 2", press(game.cell(0, 1)), [board.shows(1)])
    take("row 1, column 2 again", press(game.cell(0, 1)), [told(misses(1))])
    take("解答を見る", press(find_button("解答を見る")), [told(ANSWER_SHOWN)])
    take("a cell under the answer", press(game.cell(0, 0)), [])
    take("解答を見る again", press(find_button("解答を見る")), [told(ANSWER_HIDDEN)])
    given = game.cell(1, 1)
    for count in range(2, 10):
        take("a given cell, miss %d" % count, press(given), [told(misses(count))])
    take("a given cell, the tenth miss", press(given),
         [told(misses(10) + " " + TEN_MISSES_MESSAGE)])
    take("a cell after the tenth miss", press(given), [])
    take("問題セット again", press(find_button("問題セット")), [told(SET_PROBLEM_MESSAGE)])
    board.filled.clear()
    last, before_last = board.empty[-1], board.empty[-2]
    take("every empty cell but the last", lambda: board.fill_all_but_last(game), None,
         until=told(cell_name(before_last, board.tile(before_last))))
    tile = board.tile(last)
    take("tile " + tile, press(boxes[board.solution[last] - 1]), [told("選択した漢字 " + tile)])
    solved = take("the last cell", press(game.cell(*divmod(last, 9))), [board.solving(last)])
    solved.says = [board.success(game, last)]
    take("解答を見る over the solved board", press(find_button("解答を見る")), [told(ANSWER_SHOWN)])
    take("解答を見る once more", press(find_button("解答を見る")), [told(ANSWER_HIDDEN)])


def main():
    how, application = sys.argv[1], sys.argv[2]
    game = GameWindow(application)
    subprocess.run(["xdotool", "windowfocus", "--sync", os.environ["WINDOW_ID"]], check=True)
    orca = Orca()
    try:
        steps = Listening(orca)
        # Orca is ready once it has read the window and the focused field.
        started = []
        steps.take("Orca starts", lambda: started.append(orca.wait_for(
            lambda spoken: any(words.startswith("問題番号") for _, words in spoken), 60)), None)
        if not started[0]:
            status = orca.exit_status()
            raise Failure("Orca never started: it read no focused field in 60 s (%s). What Orca "
                          "printed:\n%s" % ("still running" if status is None else
                                            "exited with status %d" % status,
                                            orca.printed() or "(nothing)"))
        {"keys": play_by_keys, "actions": play_by_actions}[how](game, steps)
        failures = steps.judge()
    except BaseException:
        print(orca.log_tail(), file=sys.stderr)
        raise
    finally:
        orca.close()
    if failures:
        raise Failure("%d steps heard otherwise" % failures)


if __name__ == "__main__":
    run(main)
