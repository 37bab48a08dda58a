// Prints the window's design as the tests know it (window_design.h), for the tests written in
// other languages, so that they click, crop and compare by name and never write a position:
//
//   window_design_printer --json    {"window": {...}, "regions": {...}, "elements": [...]}
//   window_design_printer --shell   bash assignments, for `eval` or `source <(...)`
//
// Every rectangle is in pixels at scale 1, relative to the client area, with its centre (the
// point a click aims at). The window's entry is the client area's designed place on the screen.
// Each element has its plain name ("問題セット", "cell 4", "palette tile 3") and its name in the
// window ("Command1", "Picture1(4)"); either finds it.
#include <QRect>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "window_design.h"

namespace minaseria::testing_window {
namespace {

struct Entry {
  std::string name;    // plain name
  std::string window;  // the window's name; empty for a region
  QRect rect;
};

std::vector<Entry> Regions() {
  return {{"board", "", BoardPx()}, {"palette", "", PaletteRowPx()}};
}

std::vector<Entry> Elements() {
  std::vector<Entry> entries;
  for (const DesignedElement& designed : WindowDesign()) {
    entries.push_back(
        {PlainName(designed.element), designed.name.toStdString(), designed.element.rect});
  }
  return entries;
}

QRect WindowOnScreen() {
  return Px(kWindowTwips);
}

// The names hold no quote or backslash, so they need no escaping in either language.
std::string JsonRect(const QRect& r) {
  return "\"x\": " + std::to_string(r.x()) + ", \"y\": " + std::to_string(r.y()) +
         ", \"width\": " + std::to_string(r.width()) +
         ", \"height\": " + std::to_string(r.height()) + ", \"centre\": [" +
         std::to_string(r.center().x()) + ", " + std::to_string(r.center().y()) + "]";
}

void PrintJson() {
  std::printf("{\n  \"window\": {%s},\n  \"regions\": {\n", JsonRect(WindowOnScreen()).c_str());
  const std::vector<Entry> regions = Regions();
  for (std::size_t i = 0; i < regions.size(); ++i) {
    std::printf("    \"%s\": {%s}%s\n", regions[i].name.c_str(), JsonRect(regions[i].rect).c_str(),
                i + 1 < regions.size() ? "," : "");
  }
  std::printf("  },\n  \"elements\": [\n");
  const std::vector<Entry> elements = Elements();
  for (std::size_t i = 0; i < elements.size(); ++i) {
    std::printf("    {\"name\": \"%s\", \"window_name\": \"%s\", %s}%s\n", elements[i].name.c_str(),
                elements[i].window.c_str(), JsonRect(elements[i].rect).c_str(),
                i + 1 < elements.size() ? "," : "");
  }
  std::printf("  ]\n}\n");
}

std::string ShellRect(const QRect& r) {
  return std::to_string(r.x()) + " " + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         " " + std::to_string(r.height());
}

std::string ShellCentre(const QRect& r) {
  return std::to_string(r.center().x()) + " " + std::to_string(r.center().y());
}

void PrintShellEntry(const std::string& key, const QRect& rect) {
  std::printf("DESIGN_RECT['%s']='%s'\nDESIGN_CENTRE['%s']='%s'\n", key.c_str(),
              ShellRect(rect).c_str(), key.c_str(), ShellCentre(rect).c_str());
}

void PrintShell() {
  const QRect window = WindowOnScreen();
  std::printf("DESIGN_WINDOW_X=%d\nDESIGN_WINDOW_Y=%d\n", window.x(), window.y());
  std::printf("DESIGN_WINDOW_WIDTH=%d\nDESIGN_WINDOW_HEIGHT=%d\n", window.width(), window.height());
  // -g: global even when a function sources or evaluates this.
  std::printf("declare -gA DESIGN_RECT=() DESIGN_CENTRE=()\n");
  for (const Entry& region : Regions()) PrintShellEntry(region.name, region.rect);
  for (const Entry& element : Elements()) {
    PrintShellEntry(element.name, element.rect);
    PrintShellEntry(element.window, element.rect);
  }
}

}  // namespace
}  // namespace minaseria::testing_window

int main(int argc, char** argv) {
  using namespace minaseria::testing_window;
  if (argc == 2 && std::strcmp(argv[1], "--json") == 0) {
    PrintJson();
  } else if (argc == 2 && std::strcmp(argv[1], "--shell") == 0) {
    PrintShell();
  } else {
    std::fprintf(stderr, "usage: window_design_printer --json | --shell\n");
    return 2;
  }
  return 0;
}
