#pragma once

#include <array>
#include <span>
#include <string>

#include "puzzle_game.h"
#include "screen_state.h"

namespace minaseria {

// What a screen reader says for the boxes of the board and the palette (UTF-8). Rows and
// columns count from 1; a tile is named by its kanji.

// "3行5列 学", "3行5列 空き"; while the answer lies over the cell, "3行5列 答え 学"; before
// any problem is on the board, "3行5列 問題未設定".
std::string CellSpokenName(int cell, const PictureBox& box, const PictureBox& overlay);
// The same with the cell's notes after it, unless the answer covers them: "3行4列 空き メモ 少
// 学", the noted tiles in tile order, each by the kanji its palette tile shows now.
std::string CellSpokenName(const ScreenState& screen, int cell);
// "学", or "なし" for a tile without a picture.
std::string PaletteTileSpokenName(const PictureBox& tile);
// "選択した漢字 学", or "選択した漢字 なし" before a tile has been chosen.
std::string IndicatorSpokenName(const PictureBox& indicator);
// The name of the action of a cell that toggles the note of the indicator's tile there, beside
// the press that places it: "メモ", the word that reads its notes.
std::string NoteActionName();

// What a screen reader says after an operation whose outcome was `outcome`, on `screen` as it
// now is; `cell` is the cell a click went to. Empty when there is nothing to tell: a tick of
// the clock, a press on a palette box before its click, a problem number refused with a beep.
//   a tile chosen         "選択した漢字 少"
//   a placement           "1行2列 少", and when it solves the board the message line after it
//   a miss                "お手つき 3回", and at the tenth the message line after it
//   a problem set         the message line
//   the number stepped    "問題番号 2"
//   the answer            "解答を表示しました", "解答を隠しました"
//   a note                "メモ 学 追加", "メモ 学 削除": the indicator's tile, which is the one
//                         every note of the window toggles, by its palette tile's kanji
std::string SpokenOutcome(PuzzleGame::Outcome outcome, const ScreenState& screen, int cell);

// Whether what an outcome says may give way to what the next key says before it is spoken (a
// newer tile, count or number says it better), or must be heard however quickly the next key
// comes: the end of an attempt, solved or lost, and a fresh attempt.
enum class SpokenPriority { Latest, Every };
SpokenPriority PriorityOf(PuzzleGame::Outcome outcome);

// The window's zoom, a share of the design's size (1.5): "表示倍率 150 %", "表示倍率 62.5 %".
std::string ZoomSpokenText(double zoom);

// Every fixed word of the names and outcomes above, each with a name of its own, for printers
// that give them to tests in other languages: {"EmptyCell", "空き"}.
struct SpokenWord {
  const char* name;
  const char* text;
};
std::span<const SpokenWord> SpokenWords();

inline constexpr char kCoverSpokenName[] = "表紙";
inline constexpr char kBoardSpokenName[] = "盤面";
inline constexpr char kPaletteSpokenName[] = "使用する漢字";

// Fields and buttons whose own text says too little: a field is named by its caption (the
// reader adds the value), and the arrow buttons by what they do.
struct SpokenElementName {
  const char* element;
  const char* name;
};
inline constexpr std::array<SpokenElementName, 5> kSpokenElementNames{{
    {"Text1", "問題番号"},
    {"Text2", "お手つき回数"},
    {"Text3", "時間"},
    {"Command3", "問題番号を１つ増やす"},
    {"Command4", "問題番号を１つ減らす"},
}};

}  // namespace minaseria
