#!/usr/bin/python3
"""Plays from the keyboard alone: every move is a key pressed through the X server (xdotool).
Tab to 問題セット, Space, Tab to the board, then solve problem 1 with digits, arrows and Space;
afterwards a fresh attempt ends with ten misses. What the window shows is read through AT-SPI,
which only reads here and never acts.

    play_by_keys.py APPLICATION_NAME        (DISPLAY and WINDOW_ID in the environment)
"""

import os
import subprocess
import sys

import pyatspi

from atspi_game import SET_PROBLEM, SET_PROBLEM_MESSAGE, TEN_MISSES_MESSAGE, Failure, GameWindow
from atspi_game import expect_success_message, run, solve, wait_for


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "15"] + list(names), check=True)


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def expect_focus(accessible, what):
    wait_for(lambda: focused(accessible), "the focus on " + what)


def walk(start, end):
    """Arrow keys from cell `start` to cell `end`."""
    (row, column), (to_row, to_column) = divmod(start, 9), divmod(end, 9)
    vertical = ["Down" if to_row > row else "Up"] * abs(to_row - row)
    horizontal = ["Right" if to_column > column else "Left"] * abs(to_column - column)
    return vertical + horizontal


def main():
    game = GameWindow(sys.argv[1])
    subprocess.run(["xdotool", "windowfocus", "--sync", os.environ["WINDOW_ID"]], check=True)
    set_problem = game.find(pyatspi.ROLE_PUSH_BUTTON, SET_PROBLEM)
    problem_field = game.find(pyatspi.ROLE_TEXT, "問題番号")
    expect_focus(problem_field, "the problem field at start")

    keys("Tab", "Tab", "Tab")
    expect_focus(set_problem, "問題セット after three Tabs")
    keys("space")
    wait_for(lambda: game.message() == SET_PROBLEM_MESSAGE, "the set-problem message")
    keys("Tab", "Tab", "Tab", "Tab")
    expect_focus(game.cell(0, 0), "the board's first cell after four more Tabs")
    print("ok: Tab to 問題セット, Space, Tab to the board")

    givens = game.read_board()
    solution = solve(givens)
    if solution is None:
        raise Failure("the board as read has no solution")
    cursor = 0
    for cell, given in enumerate(givens):
        if given:
            continue
        keys(*walk(cursor, cell), str(solution[cell]), "space")
        cursor = cell
    message = expect_success_message(game)
    if game.field_value("お手つき回数") != "0":
        raise Failure("misses while solving: %s" % game.field_value("お手つき回数"))
    expect_focus(game.cell(cursor // 9, cursor % 9), "the last cell played")
    print("ok: solved by keys: %s" % message)

    # Back to 問題セット for a fresh attempt, then ten misses on a given cell.
    keys("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    expect_focus(set_problem, "問題セット after four Shift+Tabs")
    keys("space")
    wait_for(lambda: game.message() == SET_PROBLEM_MESSAGE, "the message of the fresh attempt")
    wait_for(lambda: game.read_board() == givens, "the board of the fresh attempt")
    keys("Tab", "Tab", "Tab", "Tab")
    given_cell = givens.index(next(value for value in givens if value))
    keys(*walk(cursor, given_cell), *(["space"] * 9))
    wait_for(lambda: game.field_value("お手つき回数") == "9", "nine misses")
    if game.message() != SET_PROBLEM_MESSAGE:
        raise Failure("after nine misses the message reads %r" % game.message())
    keys("space")
    wait_for(lambda: game.message() == TEN_MISSES_MESSAGE, "the ten-misses message")
    if game.field_value("時間") != "":
        raise Failure("the time field still reads %r" % game.field_value("時間"))
    print("ok: ten misses by keys: %s" % game.message())


if __name__ == "__main__":
    run(main)
