/*
 * Checks the stored problems against the rules of the puzzle. Each solution must hold 1 to 9 once
 * per unit, the givens must agree with it, and a backtracking search must find it as their only
 * completion. Cells are numbered 0 to 80 row by row, so row and column are the quotient and
 * remainder by 9. The StoredProblem tests run for each listed number; the others check lookup and
 * spot values.
 */
#include "puzzle_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace minaseria {
namespace {

// Integer division finds the band of three rows, then the stack of three columns: cell 40 is row
// 4, column 4, giving 1 * 3 + 1 = block 4.
int BlockOf(int cell) {
  return (cell / 9 / 3) * 3 + (cell % 9) / 3;
}

// A cell shares a unit with itself, so callers must leave it out.
bool SameUnit(int a, int b) {
  return a / 9 == b / 9 || a % 9 == b % 9 || BlockOf(a) == BlockOf(b);
}

// Counts the completions of `grid` (0 = empty) under the row, column and block rule, stopping
// at `limit`; the last completion found is left in `found`.
int CountCompletions(Grid& grid, int limit, Grid& found) {
  // Branches on the first empty cell. A grid with none counts as one completion without a check of
  // its own, because values are tested as they are placed.
  const auto empty = std::find(grid.begin(), grid.end(), 0);
  if (empty == grid.end()) {
    found = grid;
    return 1;
  }
  const int cell = static_cast<int>(empty - grid.begin());
  int count = 0;
  for (TileNumber value = 1; value <= 9 && count < limit; ++value) {
    bool allowed = true;
    for (int other = 0; other < kCellCount && allowed; ++other) {
      allowed = !(other != cell && SameUnit(cell, other) && grid[other] == value);
    }
    if (!allowed) continue;
    grid[cell] = value;
    // The callee gets only what is left of the limit, so the total cannot exceed it.
    count += CountCompletions(grid, limit - count, found);
    // Emptying the cell again lets the next value be tried and hands the caller its grid back
    // unchanged.
    grid[cell] = 0;
  }
  return count;
}

class StoredProblem : public testing::TestWithParam<int> {
 protected:
  // Find returns null for an unknown number, so the parameters must be numbers in the book.
  const Problem& problem() const { return *PuzzleBook::Find(GetParam()); }
};

TEST_P(StoredProblem, SolutionHoldsEveryTileOncePerRowColumnAndBlock) {
  for (int unit = 0; unit < 9; ++unit) {
    std::vector<int> row, column, block;
    for (int cell = 0; cell < kCellCount; ++cell) {
      if (cell / 9 == unit) row.push_back(problem().solution[cell]);
      if (cell % 9 == unit) column.push_back(problem().solution[cell]);
      if (BlockOf(cell) == unit) block.push_back(problem().solution[cell]);
    }
    for (std::vector<int>* values : {&row, &column, &block}) {
      std::sort(values->begin(), values->end());
      // Comparing the sorted nine values catches a missing and a repeated tile alike.
      EXPECT_EQ(*values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "unit " << unit;
    }
  }
}

TEST_P(StoredProblem, EveryGivenEqualsItsSolutionValue) {
  for (int cell = 0; cell < kCellCount; ++cell) {
    const int given = problem().givens[cell];
    if (given != 0) {
      EXPECT_EQ(given, problem().solution[cell]) << "cell " << cell;
    }
  }
}

TEST_P(StoredProblem, GivensHaveExactlyOneCompletionAndItIsTheSolution) {
  // A copy, since the search writes into its grid.
  Grid grid = problem().givens;
  Grid found{};
  // A limit of 2 is enough to tell a unique completion from several, without counting them all.
  EXPECT_EQ(CountCompletions(grid, 2, found), 1);
  EXPECT_EQ(found, problem().solution);
}

INSTANTIATE_TEST_SUITE_P(BothProblems, StoredProblem, testing::Values(1, 2));

TEST(PuzzleBook, GivenCountsAndTheEmptyTopRow) {
  const auto givenCount = [](const Problem& problem) {
    return std::count_if(problem.givens.begin(), problem.givens.end(),
                         [](TileNumber value) { return value != 0; });
  };
  EXPECT_EQ(givenCount(*PuzzleBook::Find(1)), 26);
  EXPECT_EQ(givenCount(*PuzzleBook::Find(2)), 25);
  const Grid& givens = PuzzleBook::Find(1)->givens;
  EXPECT_TRUE(std::all_of(givens.begin(), givens.begin() + 9, [](TileNumber v) { return v == 0; }));
}

TEST(PuzzleBook, SampleCells) {
  const Problem& one = *PuzzleBook::Find(1);
  const Problem& two = *PuzzleBook::Find(2);
  EXPECT_EQ(one.givens[9], 0);
  EXPECT_EQ(one.givens[10], 4);
  EXPECT_EQ(two.givens[0], 4);
  EXPECT_EQ(two.solution[0], 4);
  EXPECT_EQ(two.givens[80], 0);
  EXPECT_EQ(two.solution[80], 1);
  EXPECT_EQ(one.tileSet, 1);
  EXPECT_EQ(two.tileSet, 2);
}

TEST(PuzzleBook, LookupIsExactEqualityOnTheNumber) {
  EXPECT_EQ(PuzzleBook::Find(1.0)->number, 1);
  EXPECT_EQ(PuzzleBook::Find(2.0)->number, 2);
  // 0.9999999999999999 is the double just below 1: even the smallest difference must not match.
  for (double other : {0.0, 3.0, 100.0, 1.5, -1.0, -2.0, 1.0000001, 0.9999999999999999}) {
    EXPECT_EQ(PuzzleBook::Find(other), nullptr) << other;
  }
}

TEST(PuzzleBook, AllListsTheProblemsThatFindFinds) {
  const std::span<const Problem> all = PuzzleBook::All();
  ASSERT_EQ(all.size(), 2u);
  for (const Problem& problem : all) {
    // Compares addresses: both calls must give the same stored object, not equal copies.
    EXPECT_EQ(PuzzleBook::Find(problem.number), &problem) << problem.number;
  }
  EXPECT_EQ(all[0].number, 1);
  EXPECT_EQ(all[1].number, 2);
}

}  // namespace
}  // namespace minaseria
