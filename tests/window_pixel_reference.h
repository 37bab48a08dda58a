#pragma once

// The window random play's pixel reference: what every pixel of the board, the palette and the
// block lines that nothing covers must show for a given screen, and how a report writes what a
// box shows.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "pictures.h"
#include "screen_state.h"
#include "window_stacking.h"

namespace minaseria::testing_window {

inline std::string ColourText(Colour colour) {
  if (colour.IsSystemDefault()) return "system default";
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", colour.value);
  return text;
}

inline std::string PictureText(TileImage picture) {
  return picture.IsBlank() ? "blank" : "picture " + std::to_string(picture.Id());
}

// "0x00C0C0C0, blank", and for a hidden box "hidden, 0x00C0C0C0, blank".
inline std::string BoxText(const PictureBox& box) {
  return std::string(box.visible ? "" : "hidden, ") + ColourText(box.colour) + ", " +
         PictureText(box.picture);
}

// What every uncovered pixel of every cell, palette box and block line must show. A box is
// filled with its colour (the system default as the window's button colour) and its picture is
// drawn over it unscaled from the top-left, clipped to the box; a cell shows its overlay's look
// while the overlay is shown. Works in device pixels at any integer scale.
class PixelReference {
  using Kind = Element::Kind;

 public:
  PixelReference(int scale, QColor systemDefault) : scale_(scale), systemDefault_(systemDefault) {
    for (const Element& e : Stack()) {
      if (e.kind != Kind::Cell && e.kind != Kind::PaletteBox && e.kind != Kind::BlockLine) continue;
      Box box{e, {}};
      for (const QRect& r : UncoveredPart(e)) {
        for (int y = r.top() * scale; y < (r.bottom() + 1) * scale; ++y) {
          box.spans.push_back({y, r.left() * scale, (r.right() + 1) * scale});
        }
      }
      boxes_.push_back(std::move(box));
    }
  }

  // "" when every checked pixel of `shot` (the window in device pixels) matches `screen`.
  std::string Check(const QImage& shot, const ScreenState& screen) {
    if (shot.size() != kWindowSize * scale_) return "the window's picture has the wrong size";
    std::string report;
    int failing = 0;
    for (const Box& box : boxes_) {
      const std::string mismatch = CheckBox(shot, box, screen);
      if (mismatch.empty()) continue;
      if (++failing <= 3) report += (report.empty() ? "" : "; ") + mismatch;
    }
    if (failing > 3) report += "; and " + std::to_string(failing - 3) + " more boxes";
    return report;
  }

 private:
  struct Span {
    int y, begin, end;  // device pixels [begin, end) of row y
  };
  struct Box {
    Element element;
    std::vector<Span> spans;
  };
  // What a box must show, and how a report says it.
  struct Look {
    PictureBox shown;
    std::string text;
  };

  static Look LookOf(const Element& e, const ScreenState& screen) {
    switch (e.kind) {
      case Kind::Cell: {
        const PictureBox& overlay = screen.overlays[e.index];
        if (overlay.visible) return {overlay, "overlay shown: " + BoxText(overlay)};
        const PictureBox& cell = screen.cells[e.index];
        return {cell, "overlay hidden, cell " + BoxText(cell)};
      }
      case Kind::PaletteBox:
        return {screen.palette[e.index], BoxText(screen.palette[e.index])};
      default: {
        const Colour colour =
            e.index < 4 ? screen.verticalLines[e.index] : screen.horizontalLines[e.index - 4];
        return {{colour, BlankImage()}, ColourText(colour)};
      }
    }
  }

  // The box drawn on its own, as it must look.
  const QImage& Drawn(const QSize& size, Colour colour, TileImage picture) {
    const auto key = std::make_tuple(size.width(), size.height(), colour.value, picture.Id());
    auto found = drawn_.find(key);
    if (found != drawn_.end()) return found->second;
    QImage image(size * scale_, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale_);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size),
                     colour.IsSystemDefault()
                         ? systemDefault_
                         : QColor(colour.Red(), colour.Green(), colour.Blue()));
    if (!picture.IsBlank()) painter.drawPixmap(QPoint(0, 0), PictureFor(picture, scale_));
    painter.end();
    return drawn_.emplace(key, image).first->second;
  }

  std::string CheckBox(const QImage& shot, const Box& box, const ScreenState& screen) {
    const Look look = LookOf(box.element, screen);
    const QImage& expected = Drawn(box.element.rect.size(), look.shown.colour, look.shown.picture);
    const QPoint origin = box.element.rect.topLeft() * scale_;
    int differing = 0;
    QPoint first;
    for (const Span& span : box.spans) {
      const auto* shown = reinterpret_cast<const QRgb*>(shot.constScanLine(span.y)) + span.begin;
      const auto* wanted =
          reinterpret_cast<const QRgb*>(expected.constScanLine(span.y - origin.y())) +
          (span.begin - origin.x());
      const int length = span.end - span.begin;
      if (std::equal(shown, shown + length, wanted)) continue;
      for (int i = 0; i < length; ++i) {
        if (shown[i] != wanted[i] && differing++ == 0) first = QPoint(span.begin + i, span.y);
      }
    }
    if (differing == 0) return {};
    const QRgb shownPixel = shot.pixel(first);
    const QRgb wantedPixel = expected.pixel(first - origin);
    return ElementName(box.element) + " (" + look.text + "): " + std::to_string(differing) +
           " device pixels differ, the first at " + PointText(first) + " shows " +
           QColor(shownPixel).name().toStdString() + " instead of " +
           QColor(wantedPixel).name().toStdString();
  }

  int scale_;
  QColor systemDefault_;
  std::vector<Box> boxes_;
  std::map<std::tuple<int, int, std::uint32_t, int>, QImage> drawn_;
};

}  // namespace minaseria::testing_window
