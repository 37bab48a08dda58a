"""What the program tells a screen reader, in its own words, for the Python tests: the table that
its printer (tests/spoken_words_printer.cpp) prints, the program that the environment variable
MINASERIA_SPOKEN_WORDS names (ctest sets it for every test that hears the game).

    words = spoken_words.load()
    words.word("set problem")             the message line after 問題セット
    words.form("misses", 3)               お手つき 3回
    words.form_pattern("solved", r"...")  a pattern: the form's words exactly, a pattern for
                                          each value
    words.cell(4, "empty")                1行5列 空き
    words.cell(4, "tile", "老")           1行5列 老   ("answer": under the answer)
    words.cell_notes(4, ["少", "学"])     1行5列 空き メモ 少 学
    words.cell_shows(4, name)             what cell 4 called `name` shows: ("empty", None),
                                          ("tile", kanji) or ("answer", kanji); None when the
                                          name is none of the cell's
"""

import os
import re
import subprocess

HOLE = "{}"


def fill(text, values):
    """`text` with each "{}" replaced by the next of `values`."""
    parts = text.split(HOLE)
    if len(parts) != len(values) + 1:
        raise ValueError("spoken words: %r takes %d values, not %d" %
                         (text, len(parts) - 1, len(values)))
    return "".join(part + str(value) for part, value in zip(parts, values)) + parts[-1]


class Words:
    def __init__(self, table):
        """`table`: the printer's lines."""
        self._words = {}
        self._forms = {}
        self._cells = {}
        for line in table.splitlines():
            kind, *fields = line.split("\t")
            if kind == "word":
                self._words[fields[0]] = fields[1]
            elif kind == "form":
                self._forms[fields[0]] = fields[1]
            elif kind == "cell":
                self._cells[(int(fields[0]), fields[1])] = fields[2]
            else:
                raise ValueError("spoken words: a line of an unknown kind %r" % kind)

    @staticmethod
    def _entry(table, key):
        if key not in table:
            raise KeyError("the program says nothing named %r" % (key,))
        return table[key]

    def word(self, name):
        return self._entry(self._words, name)

    def form(self, name, *values):
        return fill(self._entry(self._forms, name), values)

    def form_pattern(self, name, *patterns):
        """The form as a regular expression: its own words exactly, each value a pattern."""
        parts = self._entry(self._forms, name).split(HOLE)
        return re.compile("".join(re.escape(part) + pattern for part, pattern in
                                  zip(parts, patterns)) + re.escape(parts[-1]))

    def cell(self, cell, form, *kanji):
        return fill(self._entry(self._cells, (cell, form)), kanji)

    def cell_notes(self, cell, kanji):
        """Cell `cell` empty with notes of `kanji`, in tile order; as "empty" with none. The
        program's form holds two notes: what stands between them goes between any number."""
        if not kanji:
            return self.cell(cell, "empty")
        before, between, after = self._entry(self._cells, (cell, "notes")).split(HOLE)
        return before + between.join(kanji) + after

    def cell_shows(self, cell, name):
        if name == self.cell(cell, "empty"):
            return ("empty", None)
        before = self._entry(self._cells, (cell, "notes")).split(HOLE)[0]
        if name.startswith(before):
            return ("empty", None)
        for form in ("answer", "tile"):
            before, _, after = self._entry(self._cells, (cell, form)).partition(HOLE)
            if (name.startswith(before) and name.endswith(after) and
                    len(name) > len(before) + len(after)):
                return (form, name[len(before):len(name) - len(after)])
        return None


_loaded = None


def load():
    global _loaded
    if _loaded is None:
        printer = os.environ.get("MINASERIA_SPOKEN_WORDS", "")
        if not os.access(printer, os.X_OK):
            raise SystemExit("spoken words: MINASERIA_SPOKEN_WORDS names no printer (%r)" %
                             printer)
        _loaded = Words(subprocess.run([printer], check=True, capture_output=True,
                                       text=True).stdout)
    return _loaded
