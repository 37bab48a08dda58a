#pragma once

// The window random play's pixel reference: what every pixel of the board, the palette and the
// block lines that nothing covers, and of the margins around the design, must show for a given
// screen at a given zoom, and how a report writes what a box shows.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "pictures.h"
#include "screen_state.h"
#include "window_stacking.h"
#include "window_zoom_reference.h"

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

// What every uncovered pixel of every cell, palette box and block line must show, and every pixel
// of the margins that the design leaves over in the client area: a box is filled with its colour
// (the system default as the form's colour) and its picture is drawn over it from the top-left,
// clipped to the box, at its own size times the zoom: at the design's size unscaled, at any other
// zoom scaled smoothly from the pictures made for the whole scale (the screen's times the zoom);
// a cell shows its overlay's look while the overlay is shown. The margins show the form's
// colour. Works in device pixels at any scale, in the pixel format of the window's backing store,
// so that the scaled pictures blend as the window's own do: each box is drawn on its own at the
// fraction of a device pixel where it begins (at 150 % every other logical pixel begins half-way
// into one), and only the device pixels that lie wholly inside a region are judged, since which
// of two boxes fills a pixel that their common edge cuts is the rounding of Qt's painter.
//
// A cell with notes shows each noted tile as a small kanji in its place of a 3 x 3 grid over the
// cell's picture area (tile n at place n, in reading order). The glyphs are the font's, so they
// are not drawn again here: the cell outside the grid must be exact, each noted place must hold
// ink well inside it (where no neighbour's glyph reaches), and the middle of every other place
// must be plain.
class PixelReference {
  using Kind = Element::Kind;

 public:
  PixelReference(double scale, QColor form, QImage::Format format)
      : scale_(scale), form_(form), format_(format) {}

  // "" when every checked pixel of `shot` (the window in device pixels, in the backing store's
  // format) matches `screen` with the window's elements laid out as `layout` says.
  std::string Check(const QImage& shot, const ScreenState& screen, const Stacking& layout) {
    if (!(layout.Place() == place_) || layout.Client() != client_ || boxes_.empty()) {
      LayOut(layout);
    }
    const QSize device = (QSizeF(client_) * scale_).toSize();
    if (shot.size() != device) {
      return "the window's picture is " + SizeText(shot.size()) + " device pixels, expected " +
             SizeText(device);
    }
    std::string report = CheckMargins(shot);
    int failing = report.empty() ? 0 : 1;
    for (const Box& box : boxes_) {
      const std::string mismatch = CheckBox(shot, box, screen);
      if (mismatch.empty()) continue;
      if (++failing <= 3) report += (report.empty() ? "" : "; ") + mismatch;
    }
    if (failing > 3) report += "; and " + std::to_string(failing - 3) + " more";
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

  std::vector<Span> SpansOf(const QRegion& region) const {
    std::vector<Span> spans;
    // The device pixels that lie wholly inside the region.
    for (const QRect& r : region) {
      const int left = Device(r.left(), std::ceil);
      const int right = Device(r.right() + 1, std::floor);
      for (int y = Device(r.top(), std::ceil); y < Device(r.bottom() + 1, std::floor); ++y) {
        spans.push_back({y, left, right});
      }
    }
    return spans;
  }

  int Device(int logical, double (*round)(double)) const {
    return static_cast<int>(round(logical * scale_));
  }
  // The device pixel in which a logical coordinate lies, and how far into it.
  QPoint DeviceCorner(QPoint logical) const {
    return QPoint(Device(logical.x(), std::floor), Device(logical.y(), std::floor));
  }
  QPointF Phase(QPoint logical) const {
    return QPointF(logical) * scale_ - QPointF(DeviceCorner(logical));
  }

  void LayOut(const Stacking& layout) {
    place_ = layout.Place();
    client_ = layout.Client();
    boxes_.clear();
    drawn_.clear();
    for (const Element& e : layout.Elements()) {
      if (e.kind != Kind::Cell && e.kind != Kind::PaletteBox && e.kind != Kind::BlockLine) continue;
      boxes_.push_back({e, SpansOf(layout.UncoveredPart(e))});
    }
    margins_ = SpansOf(layout.Margins());
  }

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

  // The box drawn on its own, as it must look at the zoom, its top-left `phase` device pixels
  // into the image's.
  const QImage& Drawn(const QSize& size, Colour colour, TileImage picture, QPointF phase) {
    const auto key = std::make_tuple(size.width(), size.height(), colour.value, picture.Id(),
                                     qRound(phase.x() * 8), qRound(phase.y() * 8));
    auto found = drawn_.find(key);
    if (found != drawn_.end()) return found->second;
    QImage image((QSizeF(size) * scale_ + QSizeF(1, 1)).toSize(), format_);
    image.setDevicePixelRatio(scale_);
    QPainter painter(&image);
    painter.translate(phase / scale_);
    const QRect area(QPoint(0, 0), size);
    painter.fillRect(area, colour.IsSystemDefault()
                               ? form_
                               : QColor(colour.Red(), colour.Green(), colour.Blue()));
    if (!picture.IsBlank()) {
      const double zoom = place_.zoom;
      const QPixmap& shown = PictureFor(picture, scale_ * zoom);
      if (zoom == 1) {
        painter.drawPixmap(QPoint(0, 0), shown);
      } else {
        painter.setClipRect(area);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(0, 0), (shown.deviceIndependentSize() * zoom).toSize()),
                           shown);
      }
    }
    painter.end();
    return drawn_.emplace(key, image).first->second;
  }

  std::string CheckMargins(const QImage& shot) const {
    const QRgb form = form_.rgb();
    int differing = 0;
    QPoint first;
    for (const Span& span : margins_) {
      const auto* shown = reinterpret_cast<const QRgb*>(shot.constScanLine(span.y));
      for (int x = span.begin; x < span.end; ++x) {
        if (shown[x] != form && differing++ == 0) first = QPoint(x, span.y);
      }
    }
    if (differing == 0) return {};
    return "the margins around the design at " + ZoomText(place_.zoom) + ", offset " +
           PointText(place_.offset) + ": " + std::to_string(differing) +
           " device pixels differ from the form's colour " + form_.name().toStdString() +
           ", the first at " + PointText(first) + " shows " +
           QColor(shot.pixel(first)).name().toStdString();
  }

  // The notes of the cell that `e` shows, none when it is no cell or its answer covers it.
  static NoteSet NotesOf(const Element& e, const ScreenState& screen) {
    if (e.kind != Kind::Cell || screen.overlays[e.index].visible) return {};
    return screen.notes[e.index];
  }

  // A place of the notes' grid in device pixels, shrunk on every side by `inset`, a share of the
  // place's side.
  QRectF NotePlace(const QRect& cell, int tile, double inset) const {
    const double side = 40 * place_.zoom / 3;
    const QPointF corner(cell.x() + side * ((tile - 1) % 3), cell.y() + side * ((tile - 1) / 3));
    const QRectF place(corner + QPointF(side, side) * inset, QSizeF(side, side) * (1 - 2 * inset));
    return QRectF(place.topLeft() * scale_, place.size() * scale_);
  }

  // "" when each noted place holds ink and the middle of every other is as `expected` shows it.
  std::string CheckNotes(const QImage& shot, const QImage& expected, QPoint origin,
                         const Element& cell, NoteSet notes) const {
    constexpr int kInk = 64;  // a channel this far from the plain cell: a glyph's stroke
    for (int tile = 1; tile <= kPaletteTileCount; ++tile) {
      const bool noted = notes.Has(tile);
      const QRect area = NotePlace(cell.rect, tile, noted ? 0.12 : 0.3).toAlignedRect();
      int inked = 0;
      int changed = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
          const QRgb shown = shot.pixel(x, y);
          const QRgb plain = expected.pixel(QPoint(x, y) - origin);
          changed += shown != plain;
          inked += std::max({std::abs(qRed(shown) - qRed(plain)),
                             std::abs(qGreen(shown) - qGreen(plain)),
                             std::abs(qBlue(shown) - qBlue(plain))}) >= kInk;
        }
      }
      if (noted && inked == 0) {
        return ElementName(cell) + " at " + ZoomText(place_.zoom) + ": no ink where note " +
               std::to_string(tile) + " goes";
      }
      if (!noted && changed != 0) {
        return ElementName(cell) + " at " + ZoomText(place_.zoom) + ": " + std::to_string(changed) +
               " device pixels drawn where no note " + std::to_string(tile) + " is";
      }
    }
    return {};
  }

  std::string CheckBox(const QImage& shot, const Box& box, const ScreenState& screen) {
    const Look look = LookOf(box.element, screen);
    const QPoint corner = box.element.rect.topLeft();
    const QImage& expected =
        Drawn(box.element.rect.size(), look.shown.colour, look.shown.picture, Phase(corner));
    const QPoint origin = DeviceCorner(corner);
    const NoteSet notes = NotesOf(box.element, screen);
    // The notes' grid, left to CheckNotes.
    const QRectF grid = notes.IsEmpty() ? QRectF()
                                        : NotePlace(box.element.rect, 1, 0)
                                              .united(NotePlace(box.element.rect, 9, 0))
                                              .adjusted(-1, -1, 1, 1);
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
        if (grid.contains(QPointF(span.begin + i + 0.5, span.y + 0.5))) continue;
        if (shown[i] != wanted[i] && differing++ == 0) first = QPoint(span.begin + i, span.y);
      }
    }
    if (differing == 0) {
      return notes.IsEmpty() ? std::string()
                             : CheckNotes(shot, expected, origin, box.element, notes);
    }
    const QRgb shownPixel = shot.pixel(first);
    const QRgb wantedPixel = expected.pixel(first - origin);
    return ElementName(box.element) + " at " + ZoomText(place_.zoom) + " (" + look.text +
           "): " + std::to_string(differing) + " device pixels differ, the first at " +
           PointText(first) + " shows " + QColor(shownPixel).name().toStdString() + " instead of " +
           QColor(wantedPixel).name().toStdString();
  }

  double scale_;
  QColor form_;
  QImage::Format format_;
  DesignAt place_;
  QSize client_;
  std::vector<Box> boxes_;
  std::vector<Span> margins_;
  std::map<std::tuple<int, int, std::uint32_t, int, int, int>, QImage> drawn_;
};

}  // namespace minaseria::testing_window
