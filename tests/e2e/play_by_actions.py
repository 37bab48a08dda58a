#!/usr/bin/python3
"""Plays problem 1 through AT-SPI actions alone, as a screen reader user would: presses
問題セット, reads the given and empty cells from their names, solves the board it read, places
every tile with a palette button's and a cell's press action, and reads the success message.

    play_by_actions.py APPLICATION_NAME
"""

import sys

import pyatspi

from atspi_game import EMPTY, SET_PROBLEM, SET_PROBLEM_MESSAGE, Failure, GameWindow
from atspi_game import expect_success_message, run, solve, wait_for


def main():
    game = GameWindow(sys.argv[1])  # found by its caption
    before = game.cell(0, 0).name
    if before != "1行1列 問題未設定":
        raise Failure("before any problem, the first cell reads %r" % before)

    game.press(game.find(pyatspi.ROLE_PUSH_BUTTON, SET_PROBLEM))
    wait_for(lambda: game.message() == SET_PROBLEM_MESSAGE, "the set-problem message")
    print("ok: 問題セット pressed by its action")

    # Problem 1: its top row is empty, and row 2, column 2 holds the fourth tile, 老.
    if game.cell(0, 0).name != "1行1列 " + EMPTY or game.cell(1, 1).name != "2行2列 老":
        raise Failure("cells read %r and %r" % (game.cell(0, 0).name, game.cell(1, 1).name))
    givens = game.read_board()
    print("ok: %d given cells and %d empty ones read" % (
        sum(1 for value in givens if value), givens.count(0)))
    solution = solve(givens)
    if solution is None:
        raise Failure("the board as read has no solution")

    buttons = game.palette_buttons()
    for cell, given in enumerate(givens):
        if given:
            continue
        row, column = divmod(cell, 9)
        game.press(buttons[solution[cell] - 1])
        game.press(game.cell(row, column))
        wanted = "%d行%d列 %s" % (row + 1, column + 1, buttons[solution[cell] - 1].name)
        wait_for(lambda: game.cell(row, column).name == wanted, wanted)
    message = expect_success_message(game)
    misses = game.field_value("お手つき回数")
    if misses != "0":
        raise Failure("the miss field reads %r" % misses)
    print("ok: solved by actions alone: %s" % message)


if __name__ == "__main__":
    run(main)
