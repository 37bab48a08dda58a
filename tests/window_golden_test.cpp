// The window as a player sees it, pixel for pixel, in the states a game passes through: each
// grab of the window must equal its recorded picture in tests/goldens/. These pictures are the
// contract of how the window looks; change them only on purpose, with tests/goldens/record.sh,
// which records this machine's Debian release's (or with --debian 13, Debian 13's, in a root of
// that release): each --scale of tests/CMakeLists.txt (1, 1.25, 1.5, 2 and 3) with
// MINASERIA_UPDATE_GOLDENS=1. The pictures of the whole window hold text, which each release's Qt
// and FreeType draw in their own way: they lie in the set that tests/goldens/releases.txt names
// for the release the test runs on. The board and the palette alone are the program's own
// drawing, the same on every release, and lie in tests/goldens/ for all of them. A run grabs the
// window at the design's size on a desktop of its scale (the pictures of <scale>x/), and at some
// zooms of the player's (<scale>x-zoom<percent>/): a zoom draws the design larger or smaller in
// logical pixels at the desktop's own device pixel ratio. Where that ratio is not a whole number
// (1.25, 1.5), only the board and the palette are recorded, each on its own: the program draws
// them itself and must keep every cell edge and block line on whole device pixels; the texts,
// fields and buttons are Qt's, which the whole ratios check. At the design's size every state of
// the game is recorded, and a board with notes; at another zoom the start, a placement, the
// answer shown and the notes.
//
// Then
//
//   tests/lib/golden_changes.py [--above SCALE] HEAD ELEMENT...
//
// (MINASERIA_WINDOW_DESIGN naming build/default/tests/window_design_printer) lists what changed
// and fails where anything but the elements named changed, or anything at a whole scale (the
// desktop's times the zoom) of SCALE or below (a change in the weight of the bold texts:
// --above 1 HEAD Label3 Label6 Text3).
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

// A zoom this run grabs, and whether it grabs every state of the game there or only the few of
// kZoomedStates.
struct GrabbedZoom {
  qreal zoom;
  bool everyState;
};

std::vector<GrabbedZoom> ZoomsOfThisRun() {
  const qreal desktop = TestScale();
  if (desktop == 1) {
    return {{1, true}, {0.875, true}, {0.5, false}, {1.5, false}, {2, false}, {3, false}};
  }
  if (desktop == 2) return {{1, true}, {0.5, false}, {1.5, false}};
  if (desktop == 1.5) return {{1, true}, {2, false}};
  return {{1, true}};
}

const char* const kZoomedStates[] = {"01-start-up", "04-placement", "06-answer-shown", "10-notes"};

bool IsZoomedState(const char* name) {
  return std::any_of(std::begin(kZoomedStates), std::end(kZoomedStates),
                     [name](const char* state) { return qstrcmp(state, name) == 0; });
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
  // Sets problem 1 and writes the notes of kPencilled.
  void PencilNotes();

  // "1x", "2x-zoom150", "1x-zoom87.5": the folder of the pictures of this run's desktop at
  // `zoom`.
  static QString FolderName(qreal zoom) {
    const QString desktop = QString::number(TestScale()) + QLatin1Char('x');
    return zoom == 1 ? desktop : desktop + QStringLiteral("-zoom") + QString::number(zoom * 100);
  }
  // The whole window's pictures in this release's set; the board's and the palette's, which
  // are all there is at a ratio that is no whole number, in the one set of every release.
  static QString GoldenDir(const QString& folder) {
    const bool wholeWindow = TestScale() == static_cast<int>(TestScale());
    return (wholeWindow ? ReleaseGoldenDir() : QStringLiteral(MINASERIA_GOLDEN_DIR)) +
           QLatin1Char('/') + folder;
  }

  // What is compared at a zoom, each with the name its picture's file ends in: the whole window,
  // or at a device pixel ratio that is not a whole number the board and the palette, cut out of
  // the grab along the device pixels they cover.
  static std::vector<std::pair<QString, QImage>> Pictures(const QImage& shot, qreal zoom) {
    const qreal ratio = TestScale();
    if (ratio == static_cast<int>(ratio)) return {{QString(), shot}};
    const auto cut = [&](const QRect& design) {
      const QRectF logical(QPointF(design.topLeft()) * zoom, QSizeF(design.size()) * zoom);
      return shot.copy(QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect());
    };
    return {{QStringLiteral("-board"), cut(BoardPx())},
            {QStringLiteral("-palette"), cut(PaletteRowPx())}};
  }

  // Compares the window at every zoom of this run with the golden pictures of `name`, or records
  // them when asked to; then the window is at the start-up zoom again.
  void ExpectGolden(const char* name) {
    for (const auto& [zoom, everyState] : ZoomsOfThisRun()) {
      if (!everyState && !IsZoomedState(name)) continue;
      ZoomTo(zoom);
      for (const auto& [part, picture] : Pictures(Grab(), zoom)) {
        ExpectPicture(FolderName(zoom), QLatin1String(name) + part, picture);
      }
    }
    ZoomTo(1);
  }

  void ExpectPicture(const QString& folder, const QString& name, const QImage& shot) {
    const std::string what = folder.toStdString() + "/" + name.toStdString();
    const QString path = GoldenDir(folder) + QStringLiteral("/%1.png").arg(name);
    if (qEnvironmentVariableIsSet("MINASERIA_UPDATE_GOLDENS")) {
      QDir().mkpath(GoldenDir(folder));
      ASSERT_TRUE(shot.save(path, "PNG", 0)) << path.toStdString();  // 0: smallest file
      return;
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << "no golden picture " << path.toStdString();
    ASSERT_EQ(shot.size(), golden.size()) << what;
    QImage difference(shot.size(), QImage::Format_RGB32);
    difference.fill(Qt::white);
    int differing = 0;
    QRect bounds;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        if (shot.pixel(x, y) == golden.pixel(x, y)) continue;
        ++differing;
        bounds |= QRect(x, y, 1, 1);
        difference.setPixel(x, y, qRgb(255, 0, 0));
      }
    }
    if (differing != 0) {
      const QString stem = QStringLiteral("golden-%1-%2").arg(folder, name);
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

// Notes pencilled into empty cells of problem 1 by right clicks: all nine in the top-left cell,
// some in cells beside a block line and beneath the one-pixel edge a neighbour covers. The
// indicator is left at the last tile noted.
struct PencilledCell {
  int cell;
  std::vector<int> tiles;
};
const PencilledCell kPencilled[] = {
    {0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {1, {1, 5, 9}}, {2, {3, 7}}, {3, {1}}, {30, {2, 4, 6, 8}},
};

void WindowGoldenTest::PencilNotes() {
  Click(kSetProblemButton);
  for (int tile = 1; tile <= kPaletteTileCount; ++tile) {
    ClickPalette(tile - 1);
    for (const auto& [cell, tiles] : kPencilled) {
      if (std::find(tiles.begin(), tiles.end(), tile) == tiles.end()) continue;
      ASSERT_EQ(ProblemOne().givens[cell], 0) << cell;
      QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier,
                        CellPx(cell).center());
    }
  }
  for (const auto& [cell, tiles] : kPencilled) {
    for (int tile : tiles) ASSERT_TRUE(Screen().notes[cell].Has(tile)) << cell << " " << tile;
  }
}

TEST_F(WindowGoldenTest, NotesLookAsRecorded) {
  Step([&] { PencilNotes(); });
  ExpectGolden("10-notes");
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
    if (TestScale() != 1 && TestScale() != 2) GTEST_SKIP() << "at 1x and 2x";
  }

  // The window in each theme, switched on while the game runs, grabbed at `state`; then the
  // theme off again, where the window must draw the design's golden picture `designed`, if any.
  void ExpectInEachTheme(const char* state, const char* designed = nullptr) {
    for (const NamedTheme& named : kThemes) {
      contrast->Switch(named.theme);
      const ScreenState before = Screen();
      ExpectPicture(FolderName(1), QStringLiteral("%1-%2").arg(named.name, state), Grab());
      EXPECT_EQ(Screen(), before) << "the theme touched the game";
    }
    contrast->Switch({});
    if (designed != nullptr) ExpectPicture(FolderName(1), QLatin1String(designed), Grab());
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

// Notes in each theme, and the design's look again when it goes off.
TEST_F(WindowContrastGoldenTest, NotesInAContrastTheme) {
  Step([&] { PencilNotes(); });
  ExpectInEachTheme("10-notes", "10-notes");
}

// What a kanji of the notes measures as drawn: the rows its ink covers, and its strongest
// contrast with the cell's colour.
struct InkMeasure {
  int height = 0;
  double contrast = 1;
};

// In `area` of `shot` (device pixels): the background is the area's most frequent colour, and a
// pixel is ink where its grey lies at least halfway from the background's to that of the colour
// farthest from the background: a pixel at least half covered.
InkMeasure MeasureInk(const QImage& shot, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y)];
  }
  const QColor background(
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first);
  InkMeasure measure;
  QColor ink = background;
  for (const auto& [pixel, count] : counts) {
    const double contrast = ContrastRatio(QColor(pixel), background);
    if (contrast > measure.contrast) {
      measure.contrast = contrast;
      ink = QColor(pixel);
    }
  }
  const int inkGrey = qGray(ink.rgb()), backgroundGrey = qGray(background.rgb());
  int top = area.bottom() + 1, bottom = area.top() - 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const int grey = qGray(shot.pixel(x, y));
      if (2 * std::abs(grey - backgroundGrey) < std::abs(inkGrey - backgroundGrey)) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  measure.height = std::max(0, bottom - top + 1);
  return measure;
}

// Each kanji of tile set 1 as a note, alone in its cell, in the design's look and in both
// contrast themes, at the desktop's scale of this run and at some zooms: its strokes stand 12
// device pixels tall at the design's size, and in proportion at every other size, less the one
// pixel that the edge of an outline drawn at a fraction of a pixel may fall short of half
// covered; their ink stands at 4.5 : 1 or more against the cell.
TEST_F(WindowGoldenTest, NotesStandTwelvePixelsTallAndFourAndAHalfToOne) {
  const int cell = 0;  // empty in problem 1
  Click(kSetProblemButton);
  std::vector<qreal> zooms{1};
  if (TestScale() == 1) zooms = {1, 1.5, 3};
  for (const qreal zoom : zooms) {
    ZoomTo(zoom);
    const qreal ratio = TestScale() * zoom;
    const int tallest = ratio == 1 ? 12 : qFloor(12 * ratio) - 1;
    const QRect logical = PxAt(CellPx(cell), zoom);
    // The cell's picture area, which its neighbours do not cover.
    const QRect area((QPointF(logical.topLeft()) * TestScale()).toPoint(),
                     QSize(qFloor(40 * ratio), qFloor(40 * ratio)));
    for (int tile = 1; tile <= kPaletteTileCount; ++tile) {
      ClickAt(PxAt(PalettePx(tile - 1), zoom).center());
      const auto rightClick = [&] {
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, Qt::NoModifier, logical.center());
      };
      rightClick();
      ASSERT_TRUE(Screen().notes[cell].Has(tile));
      for (const ContrastTheme& theme : {ContrastTheme{}, kThemes[0].theme, kThemes[1].theme}) {
        contrast->Switch(theme);
        const InkMeasure ink = MeasureInk(Grab(), area);
        const QString look = theme.on ? theme.colours.window.name() : QStringLiteral("design");
        SCOPED_TRACE(QStringLiteral("zoom %1, tile %2, look %3")
                         .arg(zoom)
                         .arg(tile)
                         .arg(look)
                         .toStdString());
        EXPECT_GE(ink.height, tallest);
        EXPECT_GE(ink.contrast, 4.5);
      }
      contrast->Switch({});
      rightClick();
      ASSERT_FALSE(Screen().notes[cell].Has(tile));
    }
  }
  ZoomTo(1);
}

QRect RectOf(const char* name) {
  for (const DesignedElement& designed : WindowDesign()) {
    if (designed.name == QLatin1String(name)) return designed.element.rect;
  }
  ADD_FAILURE() << "no element " << name;
  return {};
}

// The text of an element in a picture, as a reader meets it: its glyphs against the background
// that surrounds them. The element's inner area lies inside its frame (a field's or a button's
// frame, drawn in the theme's colours too, is no text); the background is that area's most
// frequent colour; a glyph is a group of touching pixels that stand out from it, and its ink the
// colour in it farthest from the background, which its core has where its edges blend.
namespace text_ink {

// Logical pixels trimmed off each side of an element: more than the frame and focus frame that
// the style draws around a field or a button.
constexpr int kFrameMargin = 3;
// A pixel this close to the background belongs to no glyph: a gradient of a button's face, or
// the faintest edge of a stroke.
constexpr double kGlyphFloor = 1.5;
// Groups of fewer device pixels are fringe specks, not strokes.
constexpr int kSmallestGlyph = 3;

QImage InnerArea(const QImage& picture, const QRect& logical, int scale) {
  const QRect inner = logical.adjusted(kFrameMargin, kFrameMargin, -kFrameMargin, -kFrameMargin);
  return picture.copy(QRect(inner.topLeft() * scale, inner.size() * scale));
}

QColor MostFrequentColour(const QImage& area) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < area.height(); ++y) {
    for (int x = 0; x < area.width(); ++x) ++counts[area.pixel(x, y)];
  }
  return QColor(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                  return a.second < b.second;
                })->first);
}

// Each pixel's contrast with the background, row by row.
std::vector<double> Contrasts(const QImage& area, const QColor& background) {
  std::vector<double> contrasts;
  for (int y = 0; y < area.height(); ++y) {
    for (int x = 0; x < area.width(); ++x) {
      contrasts.push_back(ContrastRatio(QColor(area.pixel(x, y)), background));
    }
  }
  return contrasts;
}

// The ink of each glyph of `area`, as its contrast with the background: the strongest of a
// group of touching glyph pixels (the eight around a pixel touch it).
std::vector<double> GlyphInks(const QImage& area) {
  const int width = area.width();
  const int height = area.height();
  const std::vector<double> contrast = Contrasts(area, MostFrequentColour(area));
  std::vector<bool> taken(contrast.size(), false);
  std::vector<double> inks;
  for (int start = 0; start < static_cast<int>(contrast.size()); ++start) {
    if (taken[start] || contrast[start] < kGlyphFloor) continue;
    std::vector<int> open{start};
    taken[start] = true;
    int size = 0;
    double ink = 1;
    while (!open.empty()) {
      const int at = open.back();
      open.pop_back();
      ++size;
      ink = std::max(ink, contrast[at]);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = at % width + dx;
          const int y = at / width + dy;
          if (x < 0 || y < 0 || x >= width || y >= height) continue;
          const int next = y * width + x;
          if (taken[next] || contrast[next] < kGlyphFloor) continue;
          taken[next] = true;
          open.push_back(next);
        }
      }
    }
    if (size >= kSmallestGlyph) inks.push_back(ink);
  }
  return inks;
}

// The contrast of the element's text: that of its weakest glyph; 1 where it shows no text.
double TextContrast(const QImage& picture, const QRect& logical, int scale) {
  const std::vector<double> inks = GlyphInks(InnerArea(picture, logical, scale));
  return inks.empty() ? 1 : *std::min_element(inks.begin(), inks.end());
}

// A planted fault: the element's text greyed, as a theme with too weak a text colour would draw
// it, its frame left as it is. Every pixel inside the frame moves towards the background, by
// what takes the text's ink to a grey of `contrast` against it, so the glyphs keep their shape
// and their edges their blend.
void GreyText(QImage& picture, const QRect& logical, int scale, double contrast) {
  const QRect inner = logical.adjusted(kFrameMargin, kFrameMargin, -kFrameMargin, -kFrameMargin);
  const QRect device(inner.topLeft() * scale, inner.size() * scale);
  const QColor background = MostFrequentColour(picture.copy(device));
  const bool onLight = RelativeLuminance(background) > 0.5;
  // The grey of that contrast, found by halving the steps between black (or white) and the
  // background.
  double far = onLight ? 0 : 255;
  double near = background.lightness();
  for (int step = 0; step < 16; ++step) {
    const double middle = (far + near) / 2;
    const int v = qRound(middle);
    (ContrastRatio(QColor(v, v, v), background) > contrast ? far : near) = middle;
  }
  const double grey = (far + near) / 2;
  const double ink = onLight ? 0 : 255;
  const double keep = (grey - background.lightness()) / (ink - background.lightness());
  const auto towards = [&](int channel, int from) {
    return qRound(from + (channel - from) * keep);
  };
  for (int y = device.top(); y <= device.bottom(); ++y) {
    for (int x = device.left(); x <= device.right(); ++x) {
      const QColor pixel(picture.pixel(x, y));
      picture.setPixel(
          x, y,
          qRgb(towards(pixel.red(), background.red()), towards(pixel.green(), background.green()),
               towards(pixel.blue(), background.blue())));
    }
  }
}

}  // namespace text_ink

QImage ContrastGolden(int scale, const NamedTheme& named, const char* state) {
  const QString file = QStringLiteral("%1/%2x/%3-%4.png")
                           .arg(ReleaseGoldenDir())
                           .arg(scale)
                           .arg(QLatin1String(named.name), QLatin1String(state));
  return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// In the recorded pictures of the contrast themes themselves: the text of the labels, the fields
// and the buttons, and the kanji of a cell, of the palette and of an answer, each against its
// background, at 7 : 1 or more, glyph by glyph.
TEST(ContrastGoldens, TextAndKanjiReachSevenToOneInTheirGlyphs) {
  struct Region {
    const char* state;
    const char* element;  // of the window's design (window_design.h)
  };
  const Region regions[] = {
      {"01-start-up", "Label6"},       {"01-start-up", "Text1"},
      {"01-start-up", "Command1"},     {"04-placement", "Picture1(4)"},
      {"04-placement", "Picture2(3)"}, {"06-answer-shown-cursor", "Picture1(0)"},
      {"04-placement", "Label3"},      {"04-placement", "Text1"},
      {"04-placement", "Text2"},       {"04-placement", "Text3"},
      {"04-placement", "Command2"},
  };
  for (const int scale : {1, 2}) {
    for (const NamedTheme& named : kThemes) {
      for (const Region& region : regions) {
        SCOPED_TRACE(QStringLiteral("%1x %2-%3 %4")
                         .arg(scale)
                         .arg(QLatin1String(named.name), QLatin1String(region.state),
                              QLatin1String(region.element))
                         .toStdString());
        const QImage golden = ContrastGolden(scale, named, region.state);
        ASSERT_FALSE(golden.isNull());
        EXPECT_GE(text_ink::TextContrast(golden, RectOf(region.element), scale), 7);
      }
    }
  }
}

// The check above catches text that is too weak although its frame, in the text's colour, is
// strong: in the start-up pictures, the text of 問題セット and of the problem field greyed to
// 3 : 1 on the light theme and 4 : 1 on the dark one.
TEST(ContrastGoldens, GreyedTextInAStrongFrameFallsShort) {
  const double greyedTo[] = {4, 3};  // in the order of kThemes: dark, light
  for (const int scale : {1, 2}) {
    for (std::size_t theme = 0; theme < std::size(kThemes); ++theme) {
      for (const char* element : {"Command1", "Text1"}) {
        SCOPED_TRACE(QStringLiteral("%1x %2 %3")
                         .arg(scale)
                         .arg(QLatin1String(kThemes[theme].name), QLatin1String(element))
                         .toStdString());
        QImage golden = ContrastGolden(scale, kThemes[theme], "01-start-up");
        ASSERT_FALSE(golden.isNull());
        text_ink::GreyText(golden, RectOf(element), scale, greyedTo[theme]);
        const double contrast = text_ink::TextContrast(golden, RectOf(element), scale);
        EXPECT_GT(contrast, 1) << "the greyed text is gone";
        EXPECT_LT(contrast, 7);
      }
    }
  }
}

}  // namespace
}  // namespace minaseria::testing_window
