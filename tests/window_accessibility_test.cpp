// What a screen reader hears from the window: names, values, roles and states read back through
// Qt's accessibility interfaces as the platform bridge reads them, and the events the window
// sends as the game moves on.
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QAccessible>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "announcement.h"
#include "board_widget.h"
#include "kanji.h"
#include "puzzle_book.h"
#include "screen_reader_on.h"
#include "text_label.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

// The kanji of a tile set in palette order, as the tile pictures show them (kanji_test holds
// them against the verse).
QString SetKanji(int setNumber) {
  QString kanji;
  for (TileImage tile : TileSetFor(setNumber)) {
    const std::string_view ch = KanjiOf(tile);
    kanji += QString::fromUtf8(ch.data(), static_cast<qsizetype>(ch.size()));
  }
  return kanji;
}
const QString kSet1 = SetKanji(1);
const QString kSet2 = SetKanji(2);

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

QString Position(int cell) {
  return QStringLiteral("%1行%2列 ").arg(cell / 9 + 1).arg(cell % 9 + 1);
}

struct Heard {
  QString object;
  QAccessible::Event type;
  QString notification;  // what an announcement, or a notification that appeared, says
  const QObject* source = nullptr;
  bool assertive = false;  // an announcement that must be heard however soon the next comes
};
std::vector<Heard>* heardEvents = nullptr;

void RecordEvent(QAccessibleEvent* event) {
  if (heardEvents == nullptr || event->object() == nullptr) return;
  QString notification;
  bool assertive = false;
  QAccessibleInterface* source = event->accessibleInterface();
  if (event->type() == QAccessible::ObjectShow && source != nullptr &&
      source->role() == QAccessible::Notification) {
    notification = source->text(QAccessible::Name);
  }
#if MINASERIA_ANNOUNCES_THROUGH_QT
  if (event->type() == QAccessible::Announcement) {
    const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
    notification = announcement->message();
    assertive = announcement->politeness() == QAccessible::AnnouncementPoliteness::Assertive;
  }
#endif
  heardEvents->push_back(
      {event->object()->objectName(), event->type(), notification, event->object(), assertive});
}

// The window with accessibility switched on, as when a screen reader runs, and every event it
// sends recorded instead of going to the platform. The window was made before the switch, as
// when a screen reader starts after the game.
class WindowAccessibilityTest : public WindowTest {
 protected:
  WindowAccessibilityTest() {
    previousHandler_ = QAccessible::installUpdateHandler(RecordEvent);
    heardEvents = &heard;
    screenReader_.emplace();
    EXPECT_TRUE(QAccessible::isActive());
  }
  ~WindowAccessibilityTest() override {
    screenReader_.reset();
    heardEvents = nullptr;
    QAccessible::installUpdateHandler(previousHandler_);
  }

  // The element a screen reader finds under `name`, looked up as a screen reader would: by
  // walking the window's accessible tree.
  QAccessibleInterface* Interface(const QString& name) {
    QAccessibleInterface* found = Find(QAccessible::queryAccessibleInterface(&window), name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  static QAccessibleInterface* Find(QAccessibleInterface* root, const QString& name) {
    if (root == nullptr) return nullptr;
    if (root->object() != nullptr && root->object()->objectName() == name) return root;
    for (int i = 0; i < root->childCount(); ++i) {
      if (QAccessibleInterface* found = Find(root->child(i), name)) return found;
    }
    return nullptr;
  }
  // The object names of everything in the accessible tree under `root`.
  static void CollectNames(QAccessibleInterface* root, std::set<QString>& names) {
    if (root->object() != nullptr) names.insert(root->object()->objectName());
    for (int i = 0; i < root->childCount(); ++i) CollectNames(root->child(i), names);
  }
  QString Read(const QString& name, QAccessible::Text what = QAccessible::Name) {
    QAccessibleInterface* interface = Interface(name);
    return interface != nullptr ? interface->text(what) : QStringLiteral("<none>");
  }
  QString Read(const char* name, QAccessible::Text what = QAccessible::Name) {
    return Read(Utf8(name), what);
  }
  static QString Box(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
  }
  QString CellName(int cell) { return Read(Box("Picture1", cell)); }

  // The names of the objects that sent `type`, with how often each did.
  std::map<QString, int> Sent(QAccessible::Event type) const {
    std::map<QString, int> senders;
    for (const Heard& event : heard) {
      if (event.type == type) ++senders[event.object];
    }
    return senders;
  }
  // What the window told a screen reader to speak, in order.
  QStringList Announced() const {
    QStringList words;
    for (const Heard& event : heard) {
      if (!event.notification.isEmpty()) words << event.notification;
    }
    return words;
  }
  // The board cells whose name was announced as changed.
  std::set<int> CellsAnnounced() const {
    std::set<int> cells;
    for (int cell = 0; cell < kCellCount; ++cell) {
      if (Sent(QAccessible::NameChanged).contains(Box("Picture1", cell))) cells.insert(cell);
    }
    return cells;
  }

  std::vector<Heard> heard;

 private:
  QAccessible::UpdateHandler previousHandler_ = nullptr;
  std::optional<ScreenReaderOn> screenReader_;
};

TEST_F(WindowAccessibilityTest, BeforeAProblemTheBoardSaysSoAndThePaletteReadsTileSetOne) {
  for (int cell = 0; cell < kCellCount; ++cell) {
    EXPECT_EQ(CellName(cell), Position(cell) + Utf8("問題未設定")) << cell;
    EXPECT_EQ(Read(Box("Picture3", cell)), CellName(cell)) << cell;
  }
  EXPECT_EQ(CellName(22), Utf8("3行5列 問題未設定"));
  EXPECT_EQ(Interface(Box("Picture1", 0))->role(), QAccessible::Cell);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Read(Box("Picture2", i)), kSet1.mid(i, 1)) << i;
  EXPECT_EQ(Read("Picture2(9)"), Utf8("選択した漢字 なし"));
  // A screen reader presses palette boxes as buttons.
  EXPECT_EQ(Interface(Utf8("Picture2(9)"))->role(), QAccessible::Button);
  EXPECT_EQ(Interface(Utf8("Picture2(0)"))->role(), QAccessible::Button);
  EXPECT_EQ(Read("Picture4"), Utf8("表紙"));
  EXPECT_EQ(Interface(Utf8("Picture4"))->role(), QAccessible::Graphic);
  EXPECT_FALSE(Interface(Utf8("Picture4"))->state().invisible);
}

// Lines and the stores of pictures mean nothing to a player who cannot see them: a screen
// reader finds none of them.
TEST_F(WindowAccessibilityTest, DecorationIsHiddenFromAssistiveTechnology) {
  std::set<QString> names;
  CollectNames(QAccessible::queryAccessibleInterface(&window), names);
  for (const QString& name : names) {
    for (const char* decoration : {"Picture5", "Picture6", "Picture7", "Picture8", "Picture9"}) {
      EXPECT_FALSE(name.startsWith(QLatin1String(decoration))) << name.toStdString();
    }
  }
  EXPECT_TRUE(names.contains("Picture1(80)"));
  EXPECT_TRUE(names.contains("Picture3(80)"));
  EXPECT_TRUE(names.contains("Picture2(9)"));
  EXPECT_FALSE(Interface(Utf8("Picture1(0)"))->state().invisible);
  EXPECT_FALSE(Interface(Utf8("Picture2(0)"))->state().invisible);
}

// Every label reads the text it shows (whose words the layout test holds); the message line is
// the window's status bar.
TEST_F(WindowAccessibilityTest, LabelsReadTheirTextFieldsTheirCaptionAndValue) {
  for (const NamedTwips& label : kLabels) {
    const QString name = Utf8(label.name);
    EXPECT_EQ(Read(name), Element<TextLabel>(label.name)->Text()) << label.name;
    EXPECT_EQ(Interface(name)->role(),
              name == "Label3" ? QAccessible::StatusBar : QAccessible::StaticText)
        << label.name;
  }

  const struct {
    const char* field;
    const char* name;
    const char* value;
  } fields[] = {
      {"Text1", "問題番号", "1"},
      {"Text2", "お手つき回数", ""},
      {"Text3", "時間", "-1:-1:-1"},
  };
  for (const auto& [field, name, value] : fields) {
    EXPECT_EQ(Read(field), Utf8(name)) << field;
    EXPECT_EQ(Read(field, QAccessible::Value), Utf8(value)) << field;
    EXPECT_EQ(Interface(Utf8(field))->role(), QAccessible::EditableText) << field;
  }
}

// The arrows read what they do; on screen they stay arrows (the layout test holds the captions).
TEST_F(WindowAccessibilityTest, ButtonsReadWhatTheyDo) {
  const struct {
    const char* button;
    const char* name;
  } buttons[] = {
      {"Command1", "問題セット"},
      {"Command2", "解答を見る"},
      {"Command3", "問題番号を１つ増やす"},
      {"Command4", "問題番号を１つ減らす"},
  };
  for (const auto& [button, name] : buttons) {
    EXPECT_EQ(Read(button), Utf8(name)) << button;
    EXPECT_EQ(Interface(Utf8(button))->role(), QAccessible::Button) << button;
  }
}

TEST_F(WindowAccessibilityTest, AfterSetProblemEveryCellReadsItsGivenKanjiOrEmpty) {
  Click(kSetProblemButton);
  const Problem& problem = *PuzzleBook::Find(1);
  for (int cell = 0; cell < kCellCount; ++cell) {
    const TileNumber given = problem.givens[cell];
    const QString shows = given != 0 ? kSet1.mid(given - 1, 1) : Utf8("空き");
    EXPECT_EQ(CellName(cell), Position(cell) + shows) << cell;
    // The answer is hidden, and so is the overlay that holds it.
    EXPECT_TRUE(Interface(Box("Picture3", cell))->state().invisible) << cell;
  }
  EXPECT_EQ(problem.givens[10], 4);
  EXPECT_EQ(CellName(10), Utf8("2行2列 老"));
  EXPECT_EQ(CellName(0), Utf8("1行1列 空き"));
  EXPECT_EQ(Read("Label3"), Utf8(kSetProblemMessage));
  EXPECT_EQ(Read("Text2", QAccessible::Value), "0");
  EXPECT_EQ(Read("Text3", QAccessible::Value), Utf8(" 0: 0: 0"));

  // Every cell changed what it says, and so did the message line.
  EXPECT_EQ(CellsAnnounced().size(), 81u);
  EXPECT_EQ(Sent(QAccessible::NameChanged).count("Label3"), 1u);
}

TEST_F(WindowAccessibilityTest, APlacementAnnouncesTheOneCellItFilled) {
  Click(kSetProblemButton);
  const Problem& problem = *PuzzleBook::Find(1);
  ASSERT_EQ(problem.givens[0], 0);
  const int tile = problem.solution[0] - 1;
  heard.clear();
  ClickPalette(tile);
  EXPECT_EQ(Read("Picture2(9)"), Utf8("選択した漢字 ") + kSet1.mid(tile, 1));
  EXPECT_EQ(Sent(QAccessible::NameChanged), (std::map<QString, int>{{"Picture2(9)", 1}}));

  heard.clear();
  ClickCell(0);
  EXPECT_EQ(CellName(0), Utf8("1行1列 ") + kSet1.mid(tile, 1));
  EXPECT_EQ(CellsAnnounced(), std::set<int>{0});
  // The overlay reads as its cell, hidden too.
  EXPECT_EQ(Sent(QAccessible::NameChanged),
            (std::map<QString, int>{{"Picture1(0)", 1}, {"Picture3(0)", 1}}));
  EXPECT_EQ(Read(Box("Picture3", 0)), CellName(0));
  EXPECT_EQ(Read("Text2", QAccessible::Value), "0");

  // Clicking the filled cell again is a miss: the count changes, no cell does.
  heard.clear();
  ClickCell(0);
  EXPECT_EQ(Read("Text2", QAccessible::Value), "1");
  EXPECT_TRUE(CellsAnnounced().empty());
  EXPECT_EQ(Sent(QAccessible::TextUpdated).count("Text2"), 1u);
}

TEST_F(WindowAccessibilityTest, UnderTheAnswerEveryCellReadsTheAnswerKanji) {
  Click(kSetProblemButton);
  const Problem& problem = *PuzzleBook::Find(1);
  heard.clear();
  Click(kAnswerButton);
  for (int cell = 0; cell < kCellCount; ++cell) {
    const QString answer =
        Position(cell) + Utf8("答え ") + kSet1.mid(problem.solution[cell] - 1, 1);
    EXPECT_EQ(CellName(cell), answer) << cell;
    EXPECT_EQ(Read(Box("Picture3", cell)), answer) << cell;
    EXPECT_FALSE(Interface(Box("Picture3", cell))->state().invisible) << cell;
  }
  EXPECT_EQ(CellsAnnounced().size(), 81u);

  heard.clear();
  Click(kAnswerButton);
  EXPECT_EQ(CellName(0), Utf8("1行1列 空き"));
  EXPECT_EQ(CellName(10), Utf8("2行2列 老"));
  EXPECT_EQ(CellsAnnounced().size(), 81u);
  // Hidden again, the overlay reads as its cell again.
  EXPECT_EQ(Sent(QAccessible::NameChanged).count("Picture3(0)"), 1u);
  EXPECT_EQ(Read(Box("Picture3", 0)), CellName(0));
}

TEST_F(WindowAccessibilityTest, ProblemTwoRenamesThePaletteToTileSetTwo) {
  SetProblem("2");
  heard.clear();
  ASSERT_EQ(Read("Text1", QAccessible::Value), "2");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Read(Box("Picture2", i)), kSet2.mid(i, 1)) << i;
  const Problem& problem = *PuzzleBook::Find(2);
  for (int cell = 0; cell < kCellCount; ++cell) {
    const TileNumber given = problem.givens[cell];
    if (given == 0) continue;
    EXPECT_EQ(CellName(cell), Position(cell) + kSet2.mid(given - 1, 1)) << cell;
  }
}

TEST_F(WindowAccessibilityTest, PaletteTilesAnnounceTheirNewKanji) {
  Click(kSetProblemButton);
  heard.clear();
  SetProblem("2");
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(Sent(QAccessible::NameChanged).count(Box("Picture2", i)), 1u) << i;
  }
  // The indicator keeps its picture until a tile is clicked.
  EXPECT_EQ(Sent(QAccessible::NameChanged).count("Picture2(9)"), 0u);
}

// Each move is told once, in the game's words, whichever way it was made: the words a
// screen reader speaks after the key's echo.
TEST_F(WindowAccessibilityTest, EachMoveIsToldOnceInTheGamesWords) {
  const Problem& problem = *PuzzleBook::Find(1);
  ASSERT_EQ(problem.givens[1], 0);
  ASSERT_EQ(problem.solution[1], 1);  // 少
  ASSERT_NE(problem.givens[10], 0);
  const auto key = [this](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [this, key, modifiers] { QTest::keyClick(window.windowHandle(), key, modifiers); };
  };
  const auto act = [this](const char* element) {
    return [this, element] {
      Interface(Utf8(element))
          ->actionInterface()
          ->doAction(QAccessibleActionInterface::pressAction());
    };
  };
  const auto note = [this](const char* element) {
    return [this, element] { Interface(Utf8(element))->actionInterface()->doAction(Utf8("メモ")); };
  };
  const auto rightClick = [this](int cell) {
    return [this, cell] {
      QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier,
                        CellPx(cell).center());
    };
  };
  const auto tenMisses = Utf8("お手つき 10回 お手つきを１０回したのでやり直しです。");
  const struct {
    const char* move;
    std::function<void()> make;
    QStringList told;
  } moves[] = {
      {"問題セット clicked", [this] { Click(kSetProblemButton); }, {Utf8(kSetProblemMessage)}},
      {"▲ clicked", [this] { Click(kUpButton); }, {Utf8("問題番号 2")}},
      {"▼ by its action", act("Command4"), {Utf8("問題番号 1")}},
      {"少 clicked", [this] { ClickPalette(0); }, {Utf8("選択した漢字 少")}},
      {"the indicator by its action", act("Picture2(9)"), {Utf8("選択した漢字 少")}},
      {"a right click on cell 2", rightClick(2), {Utf8("メモ 少 追加")}},
      {"cell 2's note by its action", note("Picture1(2)"), {Utf8("メモ 少 削除")}},
      {"a right click on a given cell", rightClick(10), {}},
      {"cell 1 clicked", [this] { ClickCell(1); }, {Utf8("1行2列 少")}},
      {"cell 1 again", [this] { ClickCell(1); }, {Utf8("お手つき 1回")}},
      {"a given cell by its action", act("Picture1(10)"), {Utf8("お手つき 2回")}},
      {"解答を見る clicked", [this] { Click(kAnswerButton); }, {Utf8("解答を表示しました")}},
      {"a cell under the answer", [this] { ClickCell(0); }, {}},
      {"解答を見る by its action", act("Command2"), {Utf8("解答を隠しました")}},
      {"Tab to the board", [this] { The<BoardWidget>()->setFocus(Qt::TabFocusReason); }, {}},
      {"a digit", key(Qt::Key_5), {Utf8("選択した漢字 学")}},
      {"an arrow", key(Qt::Key_Right), {}},
      {"Space", key(Qt::Key_Space), {Utf8("お手つき 3回")}},
      {"M on the given cell", key(Qt::Key_M), {}},
      {"Left, Up and Right to empty cell 2",
       [this] {
         for (Qt::Key arrow : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right}) {
           QTest::keyClick(window.windowHandle(), arrow);
         }
       },
       {}},
      {"Shift+Space", key(Qt::Key_Space, Qt::ShiftModifier), {Utf8("メモ 学 追加")}},
      {"M", key(Qt::Key_M), {Utf8("メモ 学 削除")}},
      {"seven more misses",
       [this] {
         for (int i = 0; i < 7; ++i) ClickCell(10);
       },
       {Utf8("お手つき 4回"), Utf8("お手つき 5回"), Utf8("お手つき 6回"), Utf8("お手つき 7回"),
        Utf8("お手つき 8回"), Utf8("お手つき 9回"), tenMisses}},
      {"a click after the tenth miss", [this] { ClickCell(0); }, {}},
      {"a tick of the clock", [this] { Tick(); }, {}},
      // On the tests' screen 150 % is the largest zoom that fits; a key at a limit says the
      // zoom again.
      {"Ctrl+plus", key(Qt::Key_Plus, Qt::ControlModifier), {Utf8("表示倍率 125 %")}},
      {"Ctrl and a notch of the wheel",
       [this] {
         const QPointF at = QPointF(CellPx(40).center()) * window.devicePixelRatioF();
         QWindowSystemInterface::handleWheelEvent(window.windowHandle(), at,
                                                  at + window.windowHandle()->position(), QPoint(),
                                                  QPoint(0, 120), Qt::ControlModifier);
         QWindowSystemInterface::flushWindowSystemEvents();
       },
       {Utf8("表示倍率 150 %")}},
      {"Ctrl+plus at the largest",
       key(Qt::Key_Plus, Qt::ControlModifier),
       {Utf8("表示倍率 150 %")}},
      {"Ctrl+minus", key(Qt::Key_Minus, Qt::ControlModifier), {Utf8("表示倍率 125 %")}},
      {"Ctrl+0", key(Qt::Key_0, Qt::ControlModifier), {Utf8("表示倍率 100 %")}},
      // A drag of the window's edge passes through many sizes; only the one it rests at is told,
      // once it has rested: 1000 x 900 holds the design at 900 / 669.
      {"a resize by the window's edge",
       [this] {
         for (const QSize size : {QSize(800, 800), QSize(900, 850), QSize(1000, 900)}) {
           window.resize(size);
           QCoreApplication::processEvents();
         }
       },
       {Utf8("表示倍率 134.5 %")}},
      {"Ctrl+0 after the resize", key(Qt::Key_0, Qt::ControlModifier), {Utf8("表示倍率 100 %")}},
  };
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const auto& [move, make, told] : moves) {
    heard.clear();
    make();
    // A push button's press action clicks it a moment later, and a resize is told once it has
    // rested.
    (void)QTest::qWaitFor([&] { return Announced().size() >= told.size(); }, 5000);
    EXPECT_EQ(Announced(), told) << move;
  }
}

// A cell reads its notes after what it shows, and only the cells whose notes a move changed
// say that they changed: the cell of a toggle, and those a placement rubs its tile out of.
// Under the answer the notes are covered, and a cell's note action does nothing.
TEST_F(WindowAccessibilityTest, ACellReadsItsNotesAndOnlyChangedCellsSaySo) {
  Click(kSetProblemButton);
  const Problem& problem = *PuzzleBook::Find(1);
  ASSERT_EQ(problem.solution[1], 1);  // 少, which cells 2 and 18 (row, block) may not hold
  const auto note = [this](int cell) {
    Interface(Box("Picture1", cell))->actionInterface()->doAction(Utf8("メモ"));
  };
  ClickPalette(0);
  note(2);
  note(18);
  note(19);
  ClickPalette(4);
  heard.clear();
  note(2);
  EXPECT_EQ(CellName(2), Utf8("1行3列 空き メモ 少 学"));
  EXPECT_EQ(CellName(18), Utf8("3行1列 空き メモ 少"));
  // The cell, and its overlay, which reads as its cell.
  EXPECT_EQ(Sent(QAccessible::NameChanged),
            (std::map<QString, int>{{"Picture1(2)", 1}, {"Picture3(2)", 1}}));

  heard.clear();
  ClickPalette(0);
  ClickCell(1);  // 少 placed: rubbed out of row 1 and of the top-left block
  EXPECT_EQ(CellName(2), Utf8("1行3列 空き メモ 学"));
  EXPECT_EQ(CellName(18), Utf8("3行1列 空き"));
  EXPECT_EQ(CellName(19), Utf8("3行2列 空き"));
  EXPECT_EQ(CellsAnnounced(), (std::set<int>{1, 2, 18, 19}));
  EXPECT_EQ(Announced(), (QStringList{Utf8("選択した漢字 少"), Utf8("1行2列 少")}));

  Click(kAnswerButton);
  const QString answer = Utf8("1行3列 答え ") + kSet1.mid(problem.solution[2] - 1, 1);
  EXPECT_EQ(CellName(2), answer);
  const ScreenState shown = Screen();
  heard.clear();
  note(2);
  EXPECT_EQ(Screen(), shown);
  EXPECT_TRUE(heard.empty());
  Click(kAnswerButton);
  EXPECT_EQ(CellName(2), Utf8("1行3列 空き メモ 学"));
}

#if MINASERIA_ANNOUNCES_THROUGH_QT
// The words are Qt's announcements from the message line: the end of an attempt and a fresh one
// assertive, a move's news polite. Nothing is added to the window for them.
TEST_F(WindowAccessibilityTest, TheWordsAreAnnouncementsOfTheMessageLine) {
  QAccessibleInterface* messageLine = Interface(Utf8("Label3"));
  ASSERT_NE(messageLine, nullptr);
  const auto announcements = [&] {
    std::vector<std::pair<QString, bool>> told;
    for (const Heard& event : heard) {
      if (event.type != QAccessible::Announcement) continue;
      EXPECT_EQ(event.source, messageLine->object());
      told.emplace_back(event.notification, event.assertive);
    }
    heard.clear();
    return told;
  };
  Click(kSetProblemButton);
  EXPECT_EQ(announcements(),
            (std::vector<std::pair<QString, bool>>{{Utf8("お手つきは１０回までです。"), true}}));
  ClickPalette(0);
  EXPECT_EQ(announcements(),
            (std::vector<std::pair<QString, bool>>{{Utf8("選択した漢字 少"), false}}));
  for (int miss = 1; miss <= 10; ++miss) ClickCell(10);  // a given cell
  const auto told = announcements();
  ASSERT_EQ(told.size(), 10u);
  EXPECT_EQ(told[8], std::make_pair(Utf8("お手つき 9回"), false));
  EXPECT_EQ(told[9],
            std::make_pair(Utf8("お手つき 10回 お手つきを１０回したのでやり直しです。"), true));
  EXPECT_EQ(messageLine->childCount(), 0);
}
#else
// The words come from a notification inside the message line, where a screen reader that walks
// the window finds it hidden.
TEST_F(WindowAccessibilityTest, TheWordsAreAHiddenNotificationInTheMessageLine) {
  QAccessibleInterface* messageLine = Interface(Utf8("Label3"));
  ASSERT_NE(messageLine, nullptr);
  EXPECT_EQ(messageLine->childCount(), 0);
  Click(kSetProblemButton);
  ASSERT_EQ(messageLine->childCount(), 1);
  QAccessibleInterface* notification = messageLine->child(0);
  ASSERT_NE(notification, nullptr);
  EXPECT_EQ(notification->role(), QAccessible::Notification);
  EXPECT_EQ(notification->text(QAccessible::Name), Utf8(kSetProblemMessage));
  EXPECT_TRUE(notification->state().invisible);
  EXPECT_EQ(notification->parent(), messageLine);
  EXPECT_EQ(messageLine->indexOfChild(notification), 0);
  EXPECT_EQ(notification->window(), window.windowHandle());
  // One notification says every announcement in turn; it was made, and reported made, once.
  ClickPalette(0);
  EXPECT_EQ(messageLine->childCount(), 1);
  EXPECT_EQ(messageLine->child(0), notification);
  EXPECT_EQ(notification->text(QAccessible::Name), Utf8("選択した漢字 少"));
  const auto created = std::count_if(heard.begin(), heard.end(), [&](const Heard& event) {
    return event.type == QAccessible::ObjectCreated && event.source == notification->object();
  });
  EXPECT_EQ(created, 1);
}
#endif

TEST_F(WindowAccessibilityTest, TheWindowIsAnApplicationWindowNamedByItsCaption) {
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), Utf8(kWindowCaption));
}

// The board is a 9 x 9 table whose cells know their row and column, in both directions.
TEST_F(WindowAccessibilityTest, TheBoardIsATableOfNineByNineCells) {
  QAccessibleInterface* board = Interface(Utf8("Board"));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->role(), QAccessible::Table);
  EXPECT_EQ(board->text(QAccessible::Name), Utf8("盤面"));
  QAccessibleTableInterface* table = board->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 9);
  EXPECT_EQ(table->columnCount(), 9);
  EXPECT_EQ(board->childCount(), 81);
  for (int cell : {0, 8, 22, 72, 80}) {
    QAccessibleInterface* at = table->cellAt(cell / 9, cell % 9);
    ASSERT_NE(at, nullptr) << cell;
    EXPECT_EQ(at->object()->objectName(), Box("Picture1", cell));
    EXPECT_EQ(board->indexOfChild(at), cell);
    EXPECT_EQ(at->parent(), board);
    QAccessibleTableCellInterface* tableCell = at->tableCellInterface();
    ASSERT_NE(tableCell, nullptr) << cell;
    EXPECT_EQ(tableCell->rowIndex(), cell / 9);
    EXPECT_EQ(tableCell->columnIndex(), cell % 9);
    EXPECT_EQ(tableCell->table(), board);
  }
  EXPECT_EQ(table->cellAt(9, 0), nullptr);
  // The overlay inside a cell is no table cell.
  EXPECT_EQ(Interface(Box("Picture3", 0))->tableCellInterface(), nullptr);
  EXPECT_EQ(Interface(Box("Picture3", 0))->actionInterface(), nullptr);
}

// A screen reader plays with actions alone: each palette box presses and clicks, each cell
// clicks, exactly as the mouse does, down to the success message, which the placement that
// solves tells with its cell, its beep and the stopped clock.
TEST_F(WindowAccessibilityTest, ActionsAloneSolveProblemOne) {
  QAccessibleActionInterface* setProblem = Interface(Utf8("Command1"))->actionInterface();
  ASSERT_NE(setProblem, nullptr);
  setProblem->doAction(QAccessibleActionInterface::pressAction());
  // A push button's press action clicks it the way a key does, a moment later.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Read("Label3") == Utf8(kSetProblemMessage); }));
  for (int second = 0; second < 207; ++second) Tick();
  const Problem& problem = *PuzzleBook::Find(1);
  const auto press = [this](const QString& name) {
    QAccessibleActionInterface* action = Interface(name)->actionInterface();
    ASSERT_NE(action, nullptr) << name.toStdString();
    // A cell's second action writes a note.
    QStringList names{QAccessibleActionInterface::pressAction()};
    if (name.startsWith(QLatin1String("Picture1"))) names << Utf8("メモ");
    EXPECT_EQ(action->actionNames(), names);
    action->doAction(QAccessibleActionInterface::pressAction());
  };
  press(Box("Picture2", 0));  // tile 1 is no cell 0's solution: a miss
  press(Box("Picture1", 0));
  EXPECT_EQ(Read("Text2", QAccessible::Value), "1");
  EXPECT_EQ(beeps, 1);
  int lastEmpty = -1;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (problem.givens[cell] != 0) continue;
    lastEmpty = cell;
    heard.clear();
    press(Box("Picture2", problem.solution[cell] - 1));
    EXPECT_EQ(window.Game().SelectedIndex(), problem.solution[cell] - 1);
    press(Box("Picture1", cell));
    EXPECT_EQ(CellName(cell), Position(cell) + kSet1.mid(problem.solution[cell] - 1, 1));
  }
  const QString tile = kSet1.mid(problem.solution[lastEmpty] - 1, 1);
  EXPECT_EQ(Announced(),
            (QStringList{Utf8("選択した漢字 ") + tile,
                         Position(lastEmpty) + tile + Utf8(" 正解です。時間は 0: 3: 27でした。")}));
  EXPECT_EQ(Read("Label3"), Utf8("正解です。時間は 0: 3: 27でした。"));
  EXPECT_EQ(Sent(QAccessible::Alert).size(), 0u);
  EXPECT_EQ(Read("Text2", QAccessible::Value), "1");
  EXPECT_EQ(Read("Text3", QAccessible::Value), "");
  EXPECT_FALSE(Timer1().isActive());
  EXPECT_EQ(beeps, 2);  // the miss and the success
}

TEST_F(WindowAccessibilityTest, ACellUnderTheShownAnswerIgnoresItsAction) {
  Click(kSetProblemButton);
  Click(kAnswerButton);
  const ScreenState before = Screen();
  Interface(Box("Picture2", 7))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  const ScreenState chosen = Screen();
  EXPECT_NE(chosen, before);  // the palette still works
  Interface(Box("Picture1", 0))
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Screen(), chosen);
  EXPECT_EQ(beeps, 0);
}

// With the board focused, the cursor cell is the focused one, each move of the cursor, by a key
// or a click, is reported as a new focus, and a placement there is announced as its new name.
TEST_F(WindowAccessibilityTest, TheCursorCellIsFocusedAndItsChangesAnnounced) {
  Click(kSetProblemButton);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QWidget* board = The<BoardWidget>();
  EXPECT_TRUE(Interface(Box("Picture1", 0))->state().focusable);
  EXPECT_FALSE(Interface(Box("Picture1", 0))->state().focused);
  heard.clear();
  board->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();  // the cursor cell's focus follows the board's
  EXPECT_TRUE(Interface(Box("Picture1", 0))->state().focused);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().object, Box("Picture1", 0));
  EXPECT_EQ(heard.back().type, QAccessible::Focus);
  EXPECT_EQ(Interface(Utf8("Board"))->focusChild(), Interface(Box("Picture1", 0)));

  heard.clear();
  QTest::keyClick(window.windowHandle(), Qt::Key_Right);
  EXPECT_FALSE(Interface(Box("Picture1", 0))->state().focused);
  EXPECT_TRUE(Interface(Box("Picture1", 1))->state().focused);
  EXPECT_EQ(Sent(QAccessible::Focus), (std::map<QString, int>{{"Picture1(1)", 1}}));

  const Problem& problem = *PuzzleBook::Find(1);
  ASSERT_EQ(problem.givens[1], 0);
  QTest::keyClick(window.windowHandle(), Qt::Key(Qt::Key_1 + problem.solution[1] - 1));
  heard.clear();
  QTest::keyClick(window.windowHandle(), Qt::Key_Space);
  EXPECT_EQ(CellName(1), Utf8("1行2列 ") + kSet1.mid(problem.solution[1] - 1, 1));
  EXPECT_EQ(Sent(QAccessible::NameChanged),
            (std::map<QString, int>{{"Picture1(1)", 1}, {"Picture3(1)", 1}}));

  // A click moves the cursor, and the focus, to the cell clicked, whether the board had the
  // keyboard or the click gives it: a magnifier follows the focus there.
  for (int cell : {40, 42}) {
    heard.clear();
    ClickCell(cell);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Interface(Box("Picture1", cell))->state().focused) << cell;
    const auto focus = std::find_if(heard.rbegin(), heard.rend(), [](const Heard& event) {
      return event.type == QAccessible::Focus;
    });
    ASSERT_NE(focus, heard.rend()) << cell;
    EXPECT_EQ(focus->object, Box("Picture1", cell));
    Element<QLineEdit>("Text1")->setFocus(Qt::TabFocusReason);
  }
}

// Without a screen reader the window builds nothing to announce with.
using WindowWithoutScreenReaderTest = WindowTest;

TEST_F(WindowWithoutScreenReaderTest, NothingIsBuiltToAnnounce) {
  ASSERT_FALSE(QAccessible::isActive());
  Click(kSetProblemButton);
  ClickPalette(0);
  ClickCell(1);
  ClickCell(1);
  Click(kAnswerButton);
  for (QObject* object : window.findChildren<QObject*>()) {
    EXPECT_EQ(dynamic_cast<Announcer*>(object), nullptr) << object->objectName().toStdString();
  }
}

}  // namespace
}  // namespace minaseria::testing_window
