// The window as a player sees it, pixel for pixel, in the states a game passes through: each
// grab of the whole window must equal its recorded picture in <set>/<scale>x/, where the set is
// the folder that tests/goldens/releases.txt names for the Debian release the test runs on (its
// Qt and FreeType draw the texts in their own way); the board and the palette alone lie in
// tests/goldens/<scale>x/ for every release. These pictures are the contract of how the window
// looks; change them only on purpose, with tests/goldens/record.sh (which records the run's
// pictures, MINASERIA_UPDATE_GOLDENS=1, at --scale=1, 2 and 1.5). The scale of a picture is the
// window's whole scale, the desktop's (the run's --scale) times the player's zoom: each run grabs
// every state at several zooms, and a zoom on one desktop scale must give exactly the pictures that
// the same whole scale gives on another (a zoom of 150 % on a desktop at 100 % the pictures of a
// desktop at 150 %). Where a device pixel ratio that is not a whole number draws the window (1.25x,
// 1.5x), only the board and the palette are recorded, each on its own: the program draws them
// itself and must keep every cell edge and block line on whole device pixels; the texts, fields
// and buttons are Qt's, which the whole ratios check. Below one device pixel to the pixel the
// window lays itself out smaller at a ratio of one (0.875x), and all of it is recorded.
//
// A mismatch leaves the grab and a picture of the differing pixels in the working directory.
#include <QDir>
#include <QFile>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "board_widget.h"
#include "contrast_ratio.h"
#include "contrast_setting.h"
#include "puzzle_book.h"
#include "qt_test_main.h"
#include "window_fixture.h"

namespace minaseria::testing_window {
namespace {

const Problem& ProblemOne() {
  return *PuzzleBook::Find(1);
}

// The VERSION_ID of /etc/os-release ("12", "13"), or an empty string.
QString DebianRelease() {
  QFile file(QStringLiteral("/etc/os-release"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(QLatin1String("VERSION_ID="))) {
      return line.mid(11).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    }
  }
  return {};
}

// The folder of this release's pictures of the whole window, as tests/goldens/releases.txt
// names it; an empty string, with a failure, where the release has none.
QString ReleaseGoldenDir() {
  static const QString dir = [] {
    QFile table(QStringLiteral(MINASERIA_GOLDEN_DIR "/releases.txt"));
    if (table.open(QIODevice::ReadOnly | QIODevice::Text)) {
      while (!table.atEnd()) {
        const QStringList fields = QString::fromUtf8(table.readLine())
                                       .section(QLatin1Char('#'), 0, 0)
                                       .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() == 2 && fields[0] == DebianRelease()) {
          return QDir::cleanPath(QStringLiteral(MINASERIA_GOLDEN_DIR "/") + fields[1].trimmed());
        }
      }
    }
    return QString();
  }();
  if (dir.isEmpty()) {
    ADD_FAILURE() << "no golden pictures for Debian release '" << DebianRelease().toStdString()
                  << "' in " MINASERIA_GOLDEN_DIR "/releases.txt";
  }
  return dir;
}

// Logical pixels at the run's scale: room for the window at three times its size.
constexpr QSize kGoldenScreen{2200, 2200};

// A zoom this run's desktop scale is grabbed at, and the whole scale whose pictures it gives.
struct ZoomedPictures {
  qreal zoom;
  qreal scale;
};

std::vector<ZoomedPictures> ZoomsOfThisRun() {
  const qreal desktop = TestScale();
  if (desktop == 1) return {{1, 1}, {0.875, 0.875}, {1.25, 1.25}, {1.5, 1.5}, {2, 2}, {3, 3}};
  if (desktop == 2) return {{1, 2}, {0.5, 1}, {0.75, 1.5}};
  if (desktop == 1.5) return {{1, 1.5}, {2, 3}};
  return {{1, desktop}};
}

class WindowGoldenTest : public WindowTest {
 protected:
  WindowGoldenTest() : WindowTest(kGoldenScreen) {
    // The zoom keys work in the active window.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // The clock is held still between steps, so that no tick of the real timer lands in a grab
  // however slow the machine; ticks come only from Tick().
  void HoldClock() { Timer1().stop(); }
  void Step(const std::function<void()>& step) {
    step();
    HoldClock();
  }
  void Place(int cell) {
    ClickPalette(ProblemOne().solution[cell] - 1);
    ClickCell(cell);
  }

  // "1x", "2x", "1.5x": how the pictures' folders name a scale.
  static QString ScaleName(qreal scale) { return QString::number(scale) + QLatin1Char('x'); }
  // The whole window's pictures in this release's set; the board's and the palette's, which
  // are all there is at a ratio that is no whole number, in the one set of every release.
  static QString GoldenDir(qreal scale) {
    const bool wholeWindow = scale < 1 || scale == static_cast<int>(scale);
    return (wholeWindow ? ReleaseGoldenDir() : QStringLiteral(MINASERIA_GOLDEN_DIR)) +
           QLatin1Char('/') + ScaleName(scale);
  }

  // What is compared at a scale, each with the name its picture's file ends in: the whole
  // window, or at a device pixel ratio that is not a whole number the board and the palette, cut
  // out of the grab along the device pixels they cover.
  static std::vector<std::pair<QString, QImage>> Pictures(const QImage& shot, qreal scale) {
    if (scale < 1 || scale == static_cast<int>(scale)) return {{QString(), shot}};
    const auto cut = [&](const QRect& logical) {
      return shot.copy(QRectF(QPointF(logical.topLeft()) * scale, QSizeF(logical.size()) * scale)
                           .toAlignedRect());
    };
    return {{QStringLiteral("-board"), cut(BoardPx())},
            {QStringLiteral("-palette"), cut(PaletteRowPx())}};
  }

  // A scale's pictures are recorded by the run whose desktop has that scale; those of the scales
  // that only a zoom gives, by the run at 1. Every other run must match them.
  static bool RecordedHere(qreal scale) {
    const qreal desktop = TestScale();
    if (scale == desktop) return true;
    return desktop == 1 && scale != 1.5 && scale != 2;
  }

  // Compares the window at every zoom of this run with the golden pictures of `name` for its
  // whole scale, or records them when asked to; then the window is at the start-up zoom again.
  void ExpectGolden(const char* name) {
    for (const auto& [zoom, scale] : ZoomsOfThisRun()) {
      ZoomTo(zoom);
      for (const auto& [part, picture] : Pictures(Grab(), scale)) {
        // The whole window zoomed below its desktop's ratio (the board and the palette alone
        // are drawn alike).
        const bool knownToDiffer =
            kZoomRedrawsOtherwise && zoom < 1 && TestScale() > 1 && part.isEmpty();
        ExpectPicture(scale, QLatin1String(name) + part, picture, knownToDiffer);
      }
    }
    ZoomTo(1);
  }

  // Known to differ, until the zoom no longer changes the device pixel ratio: Qt 6.8 learns a
  // window's ratio only at its next expose, and draws a window that a zoom took below its
  // desktop's ratio, or above it and back, otherwise than one never zoomed (its cover picture
  // and its texts). The pictures that the run at 1 records after a state's zooms are so drawn;
  // a window zoomed down from another desktop scale, and one never zoomed at 1, must differ from
  // them. Once they no longer do, this mark has to go.
  static constexpr bool kZoomRedrawsOtherwise = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
  static bool ZoomedAboveAndBack() {
    const auto zooms = ZoomsOfThisRun();
    return std::any_of(zooms.begin(), zooms.end(), [](const auto& z) { return z.zoom > 1; });
  }

  // How many pixels of `shot` differ from `golden`, within which bounds, and where in red.
  struct Difference {
    int differing = 0;
    QRect bounds;
    QImage picture;
  };
  static Difference DifferingPixels(const QImage& shot, const QImage& golden) {
    Difference found{0, {}, QImage(shot.size(), QImage::Format_RGB32)};
    found.picture.fill(Qt::white);
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.pixel(x, y) == golden.pixel(x, y)) continue;
        ++found.differing;
        found.bounds |= QRect(x, y, 1, 1);
        found.picture.setPixel(x, y, qRgb(255, 0, 0));
      }
    }
    return found;
  }

  void ExpectPicture(qreal scale, const QString& name, const QImage& shot,
                     bool knownToDiffer = false) {
    const std::string what = ScaleName(scale).toStdString() + "/" + name.toStdString();
    const QString path = GoldenDir(scale) + QStringLiteral("/%1.png").arg(name);
    ASSERT_FALSE(ReleaseGoldenDir().isEmpty());
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    // A recording run compares first as well, so that it takes the time a checking run takes:
    // with Qt 6.8, what a zoom leaves drawn still depends on when the window is grabbed.
    if (qEnvironmentVariableIsSet("MINASERIA_UPDATE_GOLDENS")) {
      if (!golden.isNull() && golden.size() == shot.size()) (void)DifferingPixels(shot, golden);
      if (!RecordedHere(scale)) return;
      QDir().mkpath(GoldenDir(scale));
      ASSERT_TRUE(shot.save(path, "PNG", 0)) << path.toStdString();  // 0: smallest file
      return;
    }
    ASSERT_FALSE(golden.isNull()) << "no golden picture " << path.toStdString();
    ASSERT_EQ(shot.size(), golden.size()) << what;
    const auto [differing, bounds, difference] = DifferingPixels(shot, golden);
    if (knownToDiffer) {
      EXPECT_NE(differing, 0) << what << " equals its golden picture at last: the mark of a "
                              << "known difference (kZoomRedrawsOtherwise) has to go";
      return;
    }
    if (differing != 0) {
      const QString stem = QStringLiteral("golden-%1-%2").arg(ScaleName(scale), name);
      shot.save(stem + QStringLiteral("-actual.png"));
      difference.save(stem + QStringLiteral("-difference.png"));
    }
    EXPECT_EQ(differing, 0) << what << ": pixels differ within x " << bounds.left() << "-"
                            << bounds.right() << ", y " << bounds.top() << "-" << bounds.bottom();
  }
};

// One game from start-up to both endings and on to problem 2, grabbed at every stage.
TEST_F(WindowGoldenTest, AGameLooksAsRecorded) {
  ExpectGolden("01-start-up");

  Step([&] { Click(kSetProblemButton); });
  ExpectGolden("02-problem-1-set");

  Step([&] { ClickPalette(3); });
  ExpectGolden("03-tile-chosen");

  ASSERT_EQ(ProblemOne().givens[4], 0);
  ASSERT_EQ(ProblemOne().solution[4], 4);
  Step([&] { ClickCell(4); });
  ExpectGolden("04-placement");

  Step([&] { ClickCell(0); });  // solution 8, tile 4 chosen
  ExpectGolden("05-miss");

  Step([&] { Click(kAnswerButton); });
  ExpectGolden("06-answer-shown");

  Step([&] {
    Click(kAnswerButton);
    Tick(207);
    for (int cell = 0; cell < kCellCount; ++cell) {
      if (Screen().cells[cell].colour == kEmptyColour) Place(cell);
    }
  });
  ExpectGolden("07-problem-1-solved");

  Step([&] {
    Click(kSetProblemButton);
    Tick(12);
    for (int miss = 0; miss < 10; ++miss) ClickCell(10);  // a given cell: always a miss
  });
  ExpectGolden("08-ten-misses");

  Step([&] {
    ClickPalette(6);  // 成 of tile set 1
    TypeProblemNumber("2");
    Click(kSetProblemButton);
  });
  ExpectGolden("09-problem-2-set-indicator-from-problem-1");
}

// The two contrast themes the window is recorded in: white on black (like Windows' Night sky)
// and black on white (like Desert), with the selection colours of GNOME's two themes. They are
// what the Linux desktop's setting gives, and the end-to-end test of that setting
// (tests/e2e/contrast.sh) finds these pictures on the screen.
struct NamedTheme {
  const char* name;
  ContrastTheme theme;
};
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const NamedTheme kThemes[] = {
    {"contrast-dark",
     {true,
      {kBlack, kWhite, QColor(0x0f, 0x3b, 0x71), kWhite, QColor(0x91, 0x91, 0x91), kBlack,
       kWhite}}},
    {"contrast-light",
     {true,
      {kWhite, kBlack, QColor(0x0b, 0x4a, 0x99), kWhite, QColor(0x92, 0x94, 0x95), kWhite,
       kBlack}}},
};

class WindowContrastGoldenTest : public WindowGoldenTest {
 protected:
  void SetUp() override {
    if (TestScale() != static_cast<int>(TestScale())) GTEST_SKIP() << "at 1x and 2x";
  }

  // The window in each theme, switched on while the game runs, grabbed at `state`; then the
  // theme off again, where the window must draw the design's golden picture `designed`, if any.
  void ExpectInEachTheme(const char* state, const char* designed = nullptr) {
    for (const NamedTheme& named : kThemes) {
      contrast->Switch(named.theme);
      const ScreenState before = Screen();
      ExpectPicture(TestScale(), QStringLiteral("%1-%2").arg(named.name, state), Grab());
      EXPECT_EQ(Screen(), before) << "the theme touched the game";
    }
    contrast->Switch({});
    // The game records its start-up before any zoom, every later state after its zooms.
    const bool zoomedInTheGame = designed != nullptr && qstrcmp(designed, "01-start-up") != 0;
    if (designed != nullptr) {
      ExpectPicture(TestScale(), QLatin1String(designed), Grab(),
                    kZoomRedrawsOtherwise && zoomedInTheGame && ZoomedAboveAndBack());
    }
  }
};

// A contrast theme switched on and off while the game runs: before a problem, with a tile
// placed, and with the answer shown and the keyboard's cursor on it. Off again, the window is
// the design's, pixel for pixel.
TEST_F(WindowContrastGoldenTest, AContrastThemeOnAndOffWhileTheGameRuns) {
  ExpectInEachTheme("01-start-up", "01-start-up");
  Step([&] {
    Click(kSetProblemButton);
    ClickPalette(3);
    ClickCell(4);
  });
  ExpectInEachTheme("04-placement", "04-placement");
  Step([&] {
    The<BoardWidget>()->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
      QTest::keyClick(window.windowHandle(), key);
    }
    Click(kAnswerButton);
    The<BoardWidget>()->setFocus(Qt::TabFocusReason);
  });
  ExpectInEachTheme("06-answer-shown-cursor");
}

QRect RectOf(const char* name) {
  for (const DesignedElement& designed : WindowDesign()) {
    if (designed.name == QLatin1String(name)) return designed.element.rect;
  }
  ADD_FAILURE() << "no element " << name;
  return {};
}

// In the recorded pictures of the contrast themes themselves: the text of a label, a field and a
// button and the kanji of a cell, of the palette and of an answer, each against its background,
// at 7 : 1 or more. Each region's background is its most frequent colour and its ink the colour
// in it farthest from that.
TEST(ContrastGoldens, TextAndKanjiReachSevenToOneInTheirPixels) {
  struct Region {
    const char* state;
    const char* element;  // of the window's design (window_design.h)
  };
  const Region regions[] = {
      {"01-start-up", "Label6"},       {"01-start-up", "Text1"},
      {"01-start-up", "Command1"},     {"04-placement", "Picture1(4)"},
      {"04-placement", "Picture2(3)"}, {"06-answer-shown-cursor", "Picture1(0)"},
      {"04-placement", "Label3"},
  };
  for (const qreal scale : {1, 2}) {
    for (const NamedTheme& named : kThemes) {
      for (const Region& region : regions) {
        const QString file = QStringLiteral("%1/%2x/%3-%4.png")
                                 .arg(ReleaseGoldenDir())
                                 .arg(scale)
                                 .arg(QLatin1String(named.name), QLatin1String(region.state));
        SCOPED_TRACE(file.toStdString() + " " + region.element);
        const QImage golden = QImage(file).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(golden.isNull());
        const QRect logical = RectOf(region.element);
        const QImage part = golden.copy(QRect(logical.topLeft() * scale, logical.size() * scale));
        std::map<QRgb, int> counts;
        for (int y = 0; y < part.height(); ++y) {
          for (int x = 0; x < part.width(); ++x) ++counts[part.pixel(x, y)];
        }
        const QColor background(
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
              return a.second < b.second;
            })->first);
        double strongest = 1;
        for (const auto& [pixel, count] : counts) {
          strongest = std::max(strongest, ContrastRatio(QColor(pixel), background));
        }
        EXPECT_GE(strongest, 7);
      }
    }
  }
}

}  // namespace
}  // namespace minaseria::testing_window
