#!/usr/bin/python3
"""Renders every picture of ミナセリア: the kanji tiles, the cover and the application icons.

Font: Klee One SemiBold, file /usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf from the
Debian package fonts-klee (SIL Open Font License 1.1; see fonts/FONTS.md). Needs Debian's
python3-pil; run it with /usr/bin/python3.

    /usr/bin/python3 assets/render_assets.py           # rewrite the committed pictures
    /usr/bin/python3 assets/render_assets.py --check   # compare a fresh rendering with them

Which pictures there are, at which scales, and which kanji each tile shows stands in
pictures.tsv, which the build reads too. Every picture exists at its own size (name.png) and,
drawn afresh at each larger scale N of the table, as name@Nx.png for high-density screens.
The output is the same bytes on every run: no timestamps, no metadata, only the RGB pixels.
--check exits 1 and lists the files that differ, or 77 (skipped) when the font or Pillow is
missing.
"""

import argparse
import filecmp
import os
import struct
import sys
import tempfile

FONT_PACKAGE = "fonts-klee"
FONT_FILE = "/usr/share/fonts/truetype/klee/KleeOne-SemiBold.ttf"
SKIPPED = 77

ASSETS = os.path.dirname(os.path.abspath(__file__))

# The pictures' table, which the build reads too: the scales, the cover's file and each tile's
# kanji and file.
TABLE = os.path.join(ASSETS, "pictures.tsv")


def read_table(path):
    """(scales, cover file, tiles) from the table; each tile is (set, entry, kanji, file)."""
    scales, cover, tiles = [], None, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.rstrip("\n").split("\t")
            if fields[0].startswith("#") or fields == [""]:
                continue
            if fields[0] == "scale" and len(fields) == 2:
                scales.append(int(fields[1]))
            elif fields[0] == "cover" and len(fields) == 2:
                cover = fields[1]
            elif fields[0] == "tile" and len(fields) == 5:
                tiles.append((int(fields[1]), int(fields[2]), fields[3], fields[4]))
            else:
                sys.exit(f"{path}:{number}: a line this renderer cannot read: {line!r}")
    return scales, cover, tiles


def kanji_by_set(tiles):
    """{set: its kanji in palette order}."""
    sets = {}
    for number, _, kanji, _ in sorted(tiles):
        sets[number] = sets.get(number, "") + kanji
    return sets


SCALES, COVER_FILE, TILES = read_table(TABLE)
TILE_SETS = kanji_by_set(TILES)
TILE_SIDE = 40
# The ink of the largest kanji fits this square, centred on the tile: a 2-pixel white rim at 1x.
TILE_INK = 36

TITLE = "ミナセリア"
# Entries 0-6 of each tile set are a line of verse.
VERSE = tuple(kanji[:7] for kanji in TILE_SETS.values())
COVER_SIZE = (144, 198)
ICON_SIZES = (16, 32, 48, 64, 128, 256)
ICON_KANJI = "学"

# Drawn shapes are rendered this many times larger, then averaged down, for smooth edges.
SUPERSAMPLE = 4


def tile_files():
    """(file, kanji) for every tile picture, each file once: tiles that show one kanji share it."""
    kanji_of = {}
    for _, _, kanji, name in TILES:
        if kanji_of.setdefault(name, kanji) != kanji:
            sys.exit(f"{TABLE}: {name} is given both {kanji_of[name]} and {kanji}")
    return list(kanji_of.items())


def suffix(scale):
    """After a file's name: nothing at scale 1, @Nx above."""
    return "" if scale == 1 else f"@{scale}x"


# --- font -------------------------------------------------------------------------------------


def font_characters(path):
    """The code points that the font's cmap maps to a glyph (formats 4 and 12)."""
    with open(path, "rb") as f:
        data = f.read()
    num_tables = struct.unpack_from(">H", data, 4)[0]
    cmap = None
    for i in range(num_tables):
        tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        if tag == b"cmap":
            cmap = offset
    if cmap is None:
        return set()
    chars = set()
    count = struct.unpack_from(">H", data, cmap + 2)[0]
    for i in range(count):
        _, _, offset = struct.unpack_from(">HHI", data, cmap + 4 + 8 * i)
        sub = cmap + offset
        fmt = struct.unpack_from(">H", data, sub)[0]
        if fmt == 4:
            chars |= _cmap_format4(data, sub)
        elif fmt == 12:
            groups = struct.unpack_from(">I", data, sub + 12)[0]
            for g in range(groups):
                start, end, glyph = struct.unpack_from(">III", data, sub + 16 + 12 * g)
                if glyph:
                    chars.update(range(start, end + 1))
    return chars


def _cmap_format4(data, sub):
    segments = struct.unpack_from(">H", data, sub + 6)[0] // 2
    ends = struct.unpack_from(f">{segments}H", data, sub + 14)
    starts = struct.unpack_from(f">{segments}H", data, sub + 16 + 2 * segments)
    deltas = struct.unpack_from(f">{segments}h", data, sub + 16 + 4 * segments)
    range_at = sub + 16 + 6 * segments
    ranges = struct.unpack_from(f">{segments}H", data, range_at)
    chars = set()
    for s in range(segments):
        for c in range(starts[s], ends[s] + 1):
            if c == 0xFFFF:
                continue
            if ranges[s] == 0:
                glyph = (c + deltas[s]) & 0xFFFF
            else:
                at = range_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                glyph = struct.unpack_from(">H", data, at)[0]
                glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
            if glyph:
                chars.add(c)
    return chars


def needed_characters():
    text = "".join(TILE_SETS.values()) + TITLE + "".join(VERSE) + ICON_KANJI
    return sorted(set(text))


def check_font():
    """None when the font is usable, otherwise why not."""
    if not os.path.exists(FONT_FILE):
        return f"{FONT_FILE} is missing (install the Debian package {FONT_PACKAGE})"
    present = font_characters(FONT_FILE)
    missing = [c for c in needed_characters() if ord(c) not in present]
    if missing:
        return f"{FONT_FILE} lacks {''.join(missing)}"
    return None


def font(pixels):
    # One glyph at a time needs no shaping: the basic layout keeps libraqm out of the result.
    return ImageFont.truetype(FONT_FILE, pixels, layout_engine=ImageFont.Layout.BASIC)


def ink(ch, pixels, stroke=0):
    """The glyph as a tight 8-bit coverage mask (255 = full ink), hinted by FreeType; `stroke`
    pixels of extra weight around every stroke."""
    canvas = Image.new("L", (pixels * 3, pixels * 3), 0)
    ImageDraw.Draw(canvas).text((pixels, pixels), ch, font=font(pixels), fill=255,
                                stroke_width=stroke, stroke_fill=255)
    return canvas.crop(canvas.getbbox())


def fitting_size(text, box):
    """The largest font size in pixels at which every character's ink fits a box × box square."""
    size = box * 3 // 2
    while max(max(ink(ch, size).size) for ch in text) > box:
        size -= 1
    return size


def paste_centred(image, mask, colour, centre):
    """Puts the ink mask in `colour` on `image`, its ink box centred on `centre` (x, y)."""
    x = round(centre[0] - mask.width / 2)
    y = round(centre[1] - mask.height / 2)
    image.paste(Image.new(image.mode, mask.size, colour), (x, y), mask)


# --- tiles ------------------------------------------------------------------------------------


def render_tiles(scale):
    side = TILE_SIDE * scale
    all_kanji = "".join(TILE_SETS.values())
    # One size for the whole set so that the strokes have the same weight on every tile.
    size = fitting_size(all_kanji, TILE_INK * scale)
    pictures = {}
    for name, ch in tile_files():
        tile = Image.new("RGB", (side, side), "white")
        paste_centred(tile, ink(ch, size), (0, 0, 0), (side / 2, side / 2))
        pictures[name] = tile
    return pictures


# --- cover ------------------------------------------------------------------------------------

INDIGO = (31, 45, 84)
INDIGO_WAVE = (39, 55, 99)
THREAD = (232, 224, 204)
THREAD_SHADE = (150, 140, 120)
SLIP = (241, 232, 208)
SLIP_EDGE = (160, 122, 72)
INK_BLACK = (28, 24, 22)
GOLD = (212, 180, 104)
GOLD_DIM = (150, 128, 80)
SHADOW = (18, 26, 50)
SEAL_RED = (186, 48, 36)
BROCADE = (132, 36, 40)
BROCADE_GOLD = (196, 160, 84)


class Canvas:
    """Draws in the picture's own 1x coordinates on an image `scale` times the size, itself
    supersampled; `finish` averages it down to the picture's pixels."""

    def __init__(self, size, scale, background, mode="RGB"):
        self.unit = scale * SUPERSAMPLE
        self.size = (size[0] * scale, size[1] * scale)
        self.image = Image.new(mode, (size[0] * self.unit, size[1] * self.unit), background)
        self.draw = ImageDraw.Draw(self.image)

    def box(self, x0, y0, x1, y1):
        u = self.unit
        return [round(x0 * u), round(y0 * u), round(x1 * u) - 1, round(y1 * u) - 1]

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0.0):
        self.draw.rectangle(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                            width=max(1, round(width * self.unit)) if outline else 0)

    def rounded(self, x0, y0, x1, y1, radius, fill):
        self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), round(radius * self.unit),
                                    fill=fill)

    def line(self, points, fill, width):
        u = self.unit
        self.draw.line([(round(x * u), round(y * u)) for x, y in points], fill=fill,
                       width=max(1, round(width * u)), joint="curve")

    def ellipse(self, cx, cy, rx, ry, fill):
        u = self.unit
        self.draw.ellipse([round((cx - rx) * u), round((cy - ry) * u), round((cx + rx) * u),
                           round((cy + ry) * u)], fill=fill)

    def glyph(self, ch, em, colour, centre, weight=0.0):
        """One character at `em` (1x pixels), its ink box centred on `centre`, with `weight`
        (1x pixels) added around its strokes."""
        u = self.unit
        paste_centred(self.image, ink(ch, round(em * u), round(weight * u)), colour,
                      (centre[0] * u, centre[1] * u))

    def finish(self):
        return self.image.resize(self.size, Image.BOX)


def noise(x, y, seed):
    """A fixed pseudo-random value in [0, 1) for a grid point: paper grain that never changes."""
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def grain(image, strength, seed):
    """Mottles a picture like dyed paper: each pixel is lightened or darkened a little."""
    pixels = image.load()
    for y in range(image.height):
        for x in range(image.width):
            d = round((noise(x, y, seed) - 0.5) * strength)
            r, g, b = pixels[x, y]
            pixels[x, y] = (min(255, max(0, r + d)), min(255, max(0, g + d)),
                            min(255, max(0, b + d)))


def seigaiha(c, width, height, radius):
    """Overlapping rings of waves (青海波) in a lighter indigo, like a pattern woven into the
    cover cloth."""
    rows = int(height / (radius / 2)) + 3
    cols = int(width / radius) + 3
    for row in range(rows):
        y = (row - 1) * radius / 2
        shift = radius if row % 2 else 0
        for col in range(cols):
            x = (col - 1) * radius * 2 + shift
            for ring in range(4):
                r = radius * (1 - ring * 0.24)
                c.ellipse(x, y, r, r, fill=INDIGO_WAVE if ring % 2 == 0 else INDIGO)


def binding(c, width, height):
    """Four-hole stitching (四つ目綴じ) along the right edge, with brocade corner guards."""
    x = width - 10
    holes = [height * f for f in (0.11, 0.37, 0.63, 0.89)]
    c.rect(width - 5, 0, width, 10, fill=BROCADE)
    c.rect(width - 5, height - 10, width, height, fill=BROCADE)
    for y0 in (0, height - 10):
        for k in range(3):
            c.rect(width - 4.2, y0 + 1.5 + k * 3, width - 0.8, y0 + 2.3 + k * 3, fill=BROCADE_GOLD)
    thread = [(x, 0)] + [(x, y) for y in holes] + [(x, height)]
    c.line([(px + 0.5, py + 0.5) for px, py in thread], THREAD_SHADE, 1.3)
    c.line(thread, THREAD, 1.3)
    for y in holes:
        c.line([(x + 0.5, y + 0.6), (width, y + 0.6)], THREAD_SHADE, 1.3)
        c.line([(x, y), (width, y)], THREAD, 1.3)
        c.ellipse(x, y, 1.3, 1.3, fill=(20, 26, 44))


def title_slip(c, left, top, width, height):
    """The title slip (題簽): paper with a double frame, the title written down it and a seal."""
    c.rect(left + 0.8, top + 0.8, left + width + 0.8, top + height + 0.8, fill=SHADOW)
    c.rect(left, top, left + width, top + height, fill=SLIP)
    c.rect(left + 2, top + 2, left + width - 2, top + height - 2, outline=SLIP_EDGE, width=0.9)
    c.rect(left + 3.6, top + 3.6, left + width - 3.6, top + height - 3.6, outline=SLIP_EDGE,
           width=0.4)
    cx = left + width / 2
    step = 21.5
    for i, ch in enumerate(TITLE):
        c.glyph(ch, 19.5, INK_BLACK, (cx, top + 16 + i * step), weight=0.3)
    seal = 11
    sy = top + height - 8 - seal
    c.rect(cx - seal / 2, sy, cx + seal / 2, sy + seal, fill=SEAL_RED)
    c.glyph(ICON_KANJI, 8.5, SLIP, (cx, sy + seal / 2), weight=0.1)


def verse(c, right, top):
    """The two lines of verse in gold inside a thin gold frame, read top to bottom, right to
    left."""
    step = 12.5
    gap = 14
    length = step * (len(VERSE[0]) - 1)
    x0, x1 = right - gap - 10, right + 10
    y0, y1 = top - 10, top + length + 10
    c.rect(x0, y0, x1, y1, outline=GOLD_DIM, width=0.8)
    c.rect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, outline=GOLD_DIM, width=0.4)
    for column, line in enumerate(VERSE):
        for i, ch in enumerate(line):
            c.glyph(ch, 10.5, GOLD, (right - column * gap, top + i * step), weight=0.1)


def edges(c, width, height):
    """A little shade along the cover's outer edges and along the fold by the stitching."""
    c.rect(0, 0, width, 0.8, fill=SHADOW)
    c.rect(0, height - 0.8, width, height, fill=SHADOW)
    c.rect(0, 0, 0.8, height, fill=SHADOW)
    c.rect(width - 15.5, 0, width - 14.7, height, fill=SHADOW)


def render_cover(scale):
    width, height = COVER_SIZE
    c = Canvas(COVER_SIZE, scale, INDIGO)
    seigaiha(c, width, height, 9)
    # The grain goes on at the picture's own pixels, then the rest is drawn over it.
    cloth = c.finish()
    grain(cloth, 10, 1)
    c.image.paste(cloth.resize(c.image.size, Image.NEAREST))
    edges(c, width, height)
    title_slip(c, 12, 12, 30, 150)
    verse(c, 109, 100)
    binding(c, width, height)
    return {COVER_FILE: c.finish()}


# --- icons ------------------------------------------------------------------------------------


def render_icon(n):
    """A kanji tile on a small stitched indigo book, in the cover's colours. Every size is drawn
    for itself on whole pixels: the stitching and the tile's frame appear only where there is
    room for them, and the kanji is hinted at the icon's own size to stay legible at 16 pixels."""
    c = Canvas((n, n), 1, (0, 0, 0, 0), mode="RGBA")
    margin = round(n / 32)
    c.rounded(margin, margin, n - margin, n - margin, max(1, n / 16), fill=INDIGO + (255,))
    rim = max(1, round(n / 16))
    spine = round(n * 0.17) if n >= 32 else rim
    left = margin + rim
    size = n - margin - spine - left
    top = (n - size) // 2
    if n >= 32:
        x = n - margin - spine * 0.55
        width = max(1.0, n / 48)
        c.line([(x, margin), (x, n - margin)], THREAD + (255,), width)
        for f in (0.1, 0.37, 0.63, 0.9):
            y = round(top + size * f) + 0.5
            c.line([(x, y), (n - margin, y)], THREAD + (255,), width)
    c.rect(left, top, left + size, top + size, fill=SLIP + (255,))
    if n >= 48:
        inset = n / 32
        c.rect(left + inset, top + inset, left + size - inset, top + size - inset,
               outline=SLIP_EDGE + (255,), width=n / 128)
    icon = c.finish()
    box = size - 1 if n < 48 else round(size * 0.78)
    paste_centred(icon, ink(ICON_KANJI, fitting_size(ICON_KANJI, box)), INK_BLACK + (255,),
                  (left + size / 2, top + size / 2))
    return icon


def render_icons():
    return {f"icons/hicolor/{n}x{n}/apps/minaseria": render_icon(n) for n in ICON_SIZES}


# --- output -----------------------------------------------------------------------------------


def render_all():
    """{relative path: image} for every picture."""
    pictures = {}
    for scale in SCALES:
        for name, image in {**render_tiles(scale), **render_cover(scale)}.items():
            pictures[f"{name}{suffix(scale)}.png"] = image
    for name, image in render_icons().items():
        pictures[f"{name}.png"] = image
    return pictures


def write(folder):
    for name, image in sorted(render_all().items()):
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # Fixed compression and no ancillary chunks: identical bytes on every run.
        image.save(path, format="PNG", compress_level=9)


def output_files(folder):
    found = []
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".png"):
                found.append(os.path.relpath(os.path.join(root, name), folder))
    return set(found)


def check():
    with tempfile.TemporaryDirectory() as fresh:
        write(fresh)
        expected = output_files(fresh)
        committed = output_files(ASSETS)
        differing = sorted(
            name for name in expected & committed
            if not filecmp.cmp(os.path.join(fresh, name), os.path.join(ASSETS, name),
                               shallow=False))
        missing = sorted(expected - committed)
        extra = sorted(committed - expected)
    for label, names in (("differs", differing), ("missing", missing), ("not rendered", extra)):
        for name in names:
            print(f"{label}: {name}")
    if differing or missing or extra:
        print("The committed pictures do not match a fresh rendering; run "
              "/usr/bin/python3 assets/render_assets.py and commit the result.")
        return 1
    print(f"All {len(expected)} files match a fresh rendering.")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare a fresh rendering with the committed files")
    args = parser.parse_args()
    problem = check_font() if PIL_ERROR is None else f"python3-pil is missing ({PIL_ERROR})"
    if problem:
        print(f"Cannot render: {problem}")
        return SKIPPED if args.check else 1
    if args.check:
        return check()
    write(ASSETS)
    return 0


try:
    from PIL import Image, ImageDraw, ImageFont
    PIL_ERROR = None
except ImportError as error:
    PIL_ERROR = error

if __name__ == "__main__":
    sys.exit(main())
