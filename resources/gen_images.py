#!/usr/bin/env python3
"""Builds the program's icon and bitmaps from the pixel art in art/.

Each art file is plain text so that a picture can be reviewed in a diff:

    # comments start with a hash
    size 16 16
    . 255 0 255            a character, then red green blue
    R 176 32 32 ~ 128 0 0  after "~": its stand-in in 16-colour icon images
    - transparent          icon pixels that show the desktop through
    ---
    ................       then one character per pixel, top row first

The script checks every file before it writes anything and stops with a
message naming the file and line when something is wrong, so a broken
picture fails the build instead of shipping.

Usage: gen_images.py ART_DIR OUT_DIR
"""

import os
import struct
import sys

MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)

# The sixteen colours that every display shows; 4-bit icon images use them.
STANDARD_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


class ArtError(Exception):
    pass


class Art:
    """One picture: its size and rows of (full colour, 16-colour) pairs;
    None stands for a transparent pixel."""

    def __init__(self, name, width, height, rows, legend):
        self.name = name
        self.width = width
        self.height = height
        self.rows = rows
        self.legend = legend

    def colour(self, x, y):
        entry = self.rows[y][x]
        return None if entry is None else entry[0]

    def colour16(self, x, y):
        entry = self.rows[y][x]
        return None if entry is None else entry[1]


def parse_rgb(words, where):
    if len(words) != 3:
        raise ArtError(f"{where}: a colour is three numbers, got {' '.join(words)!r}")
    try:
        rgb = tuple(int(w) for w in words)
    except ValueError:
        raise ArtError(f"{where}: colour {' '.join(words)!r} is not three numbers")
    if any(c < 0 or c > 255 for c in rgb):
        raise ArtError(f"{where}: colour {rgb} is out of 0..255")
    return rgb


def parse_legend_line(line, where):
    key, rest = line[0], line[1:].split()
    if key.isspace():
        raise ArtError(f"{where}: a pixel character may not be a blank")
    if rest == ["transparent"]:
        return key, None
    if "~" in rest:
        cut = rest.index("~")
        full, low = parse_rgb(rest[:cut], where), parse_rgb(rest[cut + 1:], where)
    else:
        full = low = parse_rgb(rest, where)
    return key, (full, low)


def load_art(path):
    name = os.path.basename(path)
    with open(path, encoding="ascii") as f:
        lines = f.read().splitlines()
    size, legend, pixel_lines = None, {}, None
    for number, line in enumerate(lines, 1):
        where = f"{name}:{number}"
        if pixel_lines is not None:
            pixel_lines.append((where, line.rstrip()))
        elif line.strip() == "---":
            pixel_lines = []
        elif not line.strip() or line.startswith("#"):
            continue
        elif line.startswith("size "):
            words = line.split()
            if len(words) != 3 or not all(w.isdigit() for w in words[1:]):
                raise ArtError(f"{where}: expected 'size WIDTH HEIGHT'")
            size = (int(words[1]), int(words[2]))
        else:
            key, entry = parse_legend_line(line, where)
            if key in legend:
                raise ArtError(f"{where}: pixel character {key!r} defined twice")
            legend[key] = entry
    if size is None:
        raise ArtError(f"{name}: no 'size' line")
    if pixel_lines is None:
        raise ArtError(f"{name}: no '---' line before the pixels")
    while pixel_lines and not pixel_lines[-1][1]:
        pixel_lines.pop()
    width, height = size
    if len(pixel_lines) != height:
        raise ArtError(f"{name}: {len(pixel_lines)} pixel rows, expected {height}")
    rows = []
    for where, text in pixel_lines:
        if len(text) != width:
            raise ArtError(f"{where}: row is {len(text)} pixels wide, expected {width}")
        unknown = sorted(set(text) - set(legend))
        if unknown:
            raise ArtError(f"{where}: pixel characters not in the legend: {unknown}")
        rows.append([legend[c] for c in text])
    return Art(name, width, height, rows, legend)


# ---------------------------------------------------------------- checks

def require_size(art, width, height):
    if (art.width, art.height) != (width, height):
        raise ArtError(f"{art.name}: is {art.width}x{art.height}, must be {width}x{height}")


def require_opaque(art):
    if any(entry is None for row in art.rows for entry in row):
        raise ArtError(f"{art.name}: a bitmap has no transparent pixels; use magenta")


def require_magenta_corner(art, left=0):
    # The speed button and the image list take the bottom-left pixel's colour
    # as the one to leave out, so it must be the magenta background.
    if art.colour(left, art.height - 1) != MAGENTA:
        raise ArtError(f"{art.name}: bottom-left pixel must be magenta {MAGENTA}")


def require_black_and_white(art):
    allowed = {(0, 0, 0), (255, 255, 255)}
    for y in range(art.height):
        for x in range(art.width):
            if art.colour(x, y) not in allowed:
                raise ArtError(f"{art.name}: pixel {x},{y} is neither black nor white")


def require_standard_16(art):
    for key, entry in sorted(art.legend.items(), key=lambda item: item[0]):
        if entry is not None and entry[1] not in STANDARD_16:
            raise ArtError(f"{art.name}: {key!r} has no 16-colour form; give one of "
                           "the 16 standard colours after '~'")


def require_colour_count(art, limit):
    count = len({art.colour(x, y) for y in range(art.height) for x in range(art.width)} - {None})
    if count > limit:
        raise ArtError(f"{art.name}: {count} colours, a 256-colour image holds {limit}")


# ---------------------------------------------------------------- writers

def row_stride(width, bits):
    return (width * bits + 31) // 32 * 4


def pack_indices(indices, bits):
    """Packs palette indices of one row, most significant bits first."""
    out, acc, used = bytearray(), 0, 0
    for index in indices:
        acc = (acc << bits) | index
        used += bits
        if used == 8:
            out.append(acc)
            acc, used = 0, 0
    if used:
        out.append(acc << (8 - used))
    return bytes(out)


def pad(data, stride):
    return data + b"\0" * (stride - len(data))


def info_header(width, height, bits, image_size, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0,
                       image_size, 0, 0, colours, 0)


def palette_bytes(palette, size):
    padded = list(palette) + [BLACK] * (size - len(palette))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in padded)


def pixel_rows(width, height, bits, row_of):
    """Bottom-up rows, each padded to four bytes; row_of(y) gives the bytes."""
    stride = row_stride(width, bits)
    return b"".join(pad(row_of(y), stride) for y in reversed(range(height)))


def rgb_row(colours):
    return b"".join(struct.pack("<BBB", b, g, r) for r, g, b in colours)


def bitmap_24(width, height, colour_at):
    bits = pixel_rows(width, height, 24,
                      lambda y: rgb_row(colour_at(x, y) for x in range(width)))
    return info_header(width, height, 24, len(bits), 0), bits


def bmp_file(header, body):
    offset = 14 + len(header)
    return struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset) + header + body


def glyph_bmp(art):
    header, bits = bitmap_24(art.width, art.height, art.colour)
    return bmp_file(header, bits)


def strip_bmp(cells):
    """Puts equally sized pictures side by side into one bitmap."""
    height, cell_width = cells[0].height, cells[0].width

    def colour_at(x, y):
        return cells[x // cell_width].colour(x % cell_width, y)
    header, bits = bitmap_24(cell_width * len(cells), height, colour_at)
    return bmp_file(header, bits)


def mono_bmp(art):
    # Index 0 is black, index 1 white.
    palette = [BLACK, (255, 255, 255)]
    bits = pixel_rows(art.width, art.height, 1, lambda y: pack_indices(
        (palette.index(art.colour(x, y)) for x in range(art.width)), 1))
    header = info_header(art.width, art.height, 1, len(bits), 2)
    return bmp_file(header + palette_bytes(palette, 2), bits)


def icon_image(art, bits):
    """One image of an icon file: header, palette, colour bits, AND mask."""
    w, h = art.width, art.height
    if bits == 4:
        palette = STANDARD_16
        colour_at = art.colour16
    else:
        colour_at = art.colour
        palette = sorted({art.colour(x, y) for y in range(h) for x in range(w)} - {None})
    # Transparent pixels are black in the colour bits and set in the mask.
    def solid(x, y):
        c = colour_at(x, y)
        return BLACK if c is None else c

    if bits == 24:
        colour_bits = pixel_rows(w, h, 24, lambda y: rgb_row(solid(x, y) for x in range(w)))
        table = b""
    else:
        if BLACK not in palette:
            palette = [BLACK] + palette
        index = {c: i for i, c in enumerate(palette)}
        colour_bits = pixel_rows(w, h, bits, lambda y: pack_indices(
            (index[solid(x, y)] for x in range(w)), bits))
        table = palette_bytes(palette, 1 << bits)
    mask = pixel_rows(w, h, 1, lambda y: pack_indices(
        (1 if art.colour(x, y) is None else 0 for x in range(w)), 1))
    colours = (1 << bits) if bits < 24 else 0
    header = info_header(w, 2 * h, bits, len(colour_bits) + len(mask), colours)
    return header + table + colour_bits + mask


def ico_file(images):
    """images: (art, bits) pairs, in the order the directory lists them."""
    blobs = [icon_image(art, bits) for art, bits in images]
    offset = 6 + 16 * len(images)
    out = struct.pack("<HHH", 0, 1, len(images))
    for (art, bits), blob in zip(images, blobs):
        count = 16 if bits == 4 else 0
        out += struct.pack("<BBBBHHII", art.width % 256, art.height % 256, count, 0,
                           1, bits, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


# ---------------------------------------------------------------- the set

# Glyphs and menu images come at 16 pixels and, for screens of more pixels
# per inch, at 24 and 32: the same design drawn again at that size, named
# after the small one with the size appended (sb_params_24.txt).
ART_SIZES = [16, 24, 32]
GLYPHS = ["sb_filename", "sb_params", "sb_workingdir"]
# The popup menu's image list, in index order.
MENU_CELLS = ["menu_context", "menu_shortcut", "menu_clear"]
# The reticle: 18 pixels, and 27 and 36 for larger screens.
TARGET_SIZES = [18, 27, 36]
# The icon's images: (size, bits per pixel), in directory order. The larger
# screens pick the 24 and 48 pixel images.
ICON_IMAGES = [(16, 4), (16, 8), (24, 8), (24, 24), (32, 4), (32, 8), (32, 24), (48, 8), (48, 24)]


def sized(name, size, base):
    """The file name of a picture at a size: the base size has no suffix."""
    return name if size == base else f"{name}_{size}"


def build_all(art_dir):
    """Loads and checks every picture; returns {output name: bytes}."""
    def load(name):
        return load_art(os.path.join(art_dir, name + ".txt"))

    def magenta_picture(name, size):
        art = load(name)
        require_size(art, size, size)
        require_opaque(art)
        require_magenta_corner(art)
        return art

    outputs = {}
    for size in ART_SIZES:
        for glyph in GLYPHS:
            name = sized(glyph, size, 16)
            outputs[name + ".bmp"] = glyph_bmp(magenta_picture(name, size))
        cells = [magenta_picture(sized(cell, size, 16), size) for cell in MENU_CELLS]
        outputs[sized("menu_images", size, 16) + ".bmp"] = strip_bmp(cells)

    for size in TARGET_SIZES:
        name = sized("target", size, 18)
        target = load(name)
        require_size(target, size, size)
        require_black_and_white(target)
        outputs[name + ".bmp"] = mono_bmp(target)

    icons = {}
    for size in sorted({size for size, _ in ICON_IMAGES}):
        art = load(f"icon{size}")
        require_size(art, size, size)
        require_standard_16(art)
        require_colour_count(art, 255)  # one palette entry stays for black
        icons[size] = art
    outputs["tovarun.ico"] = ico_file([(icons[size], bits) for size, bits in ICON_IMAGES])
    return outputs


def write_file(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    art_dir, out_dir = argv[1], argv[2]
    try:
        outputs = build_all(art_dir)
    except (ArtError, OSError) as error:
        print(f"gen_images.py: error: {error}", file=sys.stderr)
        return 1
    os.makedirs(out_dir, exist_ok=True)
    for name, data in outputs.items():
        write_file(os.path.join(out_dir, name), data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
