#!/usr/bin/env python3
"""Draws the program's pictures as XPM files.

The XPM files are committed; run this again only after changing a drawing here:
    python3 resources/drawpictures.py
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Button pictures: 16x16 pixel art, one character a pixel. The disabled image is
# derived from the enabled one so the two always match.
BUTTON_COLOURS = {
    ".": "#808000",  # olive: the button makes it transparent
    "k": "#000000",
    "w": "#FFFFFF",
    "s": "#C0C0C0",
    "e": "#E0E0E0",
    "g": "#808080",
    "b": "#0000FF",
    "n": "#000080",
    "r": "#FF0000",
    "m": "#800000",
    "o": "#C08040",
    "y": "#FFFF00",
    "l": "#00FF00",
}

OPEN_BOOK = [
    "................",
    "................",
    ".kk..........kk.",
    "bkwkk......kkwkb",
    "bkwwwkk..kkwwwkb",
    "bkwggwwkkwwggwkb",
    "bkwwwwwkkwwwwwkb",
    "bkwgggwkkwgggwkb",
    "bkwwwwwkkwwwwwkb",
    "bkwggwwkkwwggwkb",
    "bkwwwwwkkwwwwwkb",
    "bkkkwwwkkwwwkkkb",
    "bnbbkkkkkkkkbbnb",
    ".nnbbbbkkbbbbnn.",
    "....nnnnnnnn....",
    "................",
]

PRINTER = [
    "................",
    "....kkkkkkkk....",
    "....kwwwwwwk....",
    "....kwggggwk....",
    "....kwwwwwwk....",
    "..kkkwggwwwkkk..",
    ".kwwwwwwwwwwwwk.",
    "kssssssssssssssk",
    "ksssssssssssllsk",
    "kssssssssssssssk",
    "kggkkkkkkkkkkggk",
    "kggggggggggggggk",
    ".kkkwwwwwwwwkkk.",
    "...kwggggggwk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
]

QUIT_DOOR = [
    "................",
    "..kkkkkkkk......",
    "..kookwwwk......",
    "..kookwwwk......",
    "..kookwwwk.r....",
    "..kookwwwk.rr...",
    "..kookwwwk.rrr..",
    "..kookrrrrrrrrr.",
    "..kyokrrrrrrrrrr",
    "..kookrrrrrrrrr.",
    "..kookwwwk.rrr..",
    "..kookwwwk.rr...",
    "..kookwwwk.r....",
    "..kookwwwk......",
    "..kkkkkkkk......",
    "................",
]


def grey_of(hex_colour):
    """The disabled image's grey for an enabled colour, by brightness."""
    if hex_colour == BUTTON_COLOURS["."]:
        return hex_colour
    r, g, b = (int(hex_colour[i : i + 2], 16) for i in (1, 3, 5))
    luma = (299 * r + 587 * g + 114 * b) / 1000
    for limit, grey in ((100, "#808080"), (170, "#C0C0C0"), (224, "#E0E0E0")):
        if luma < limit:
            return grey
    return "#FFFFFF"


def write_xpm(path, name, rows, colours):
    used = sorted({c for row in rows for c in row})
    lines = [
        "/* XPM */",
        f"static const char* {name}[] = {{",
        f'"{len(rows[0])} {len(rows)} {len(used)} 1",',
    ]
    lines += [f'"{c} c {colours[c]}",' for c in used]
    lines += [f'"{row}",' for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


def button_strip(art):
    """The enabled image and its grey twin side by side."""
    by_colour = {v: k for k, v in BUTTON_COLOURS.items()}
    greys = {c: by_colour[grey_of(v)] for c, v in BUTTON_COLOURS.items()}
    rows = [row + "".join(greys[c] for c in row) for row in art]
    assert all(len(row) == 32 for row in rows) and len(rows) == 16
    return rows, BUTTON_COLOURS


# The pencil: a point to the upper left, graphite, bare wood, a striped body,
# a metal band and an eraser, drawn along the diagonal with a black outline.
PENCIL_COLOURS = {
    " ": "None",
    "k": "#000000",
    "d": "#404040",
    "t": "#F0C890",
    "u": "#B08050",
    "y": "#FFFF00",
    "Y": "#E0B000",
    "m": "#800000",
    "s": "#C0C0C0",
    "g": "#808080",
    "p": "#FF8080",
    "P": "#C04040",
}


def pencil(size):
    margin = size * 0.06
    half = size * 0.115
    # Leave room at the far end for the eraser's width and its outline.
    length = (size - 2 * margin - half) * math.sqrt(2)
    # Section ends along the pencil, as parts of its length from the point.
    lead, cone, body, band = 0.09, 0.22, 0.80, 0.88

    def part(x, y):
        u = (x - margin + y - margin) / math.sqrt(2)
        v = (x - y) / math.sqrt(2)
        f = u / length
        if f < 0 or f > 1:
            return None
        width = half * min(1.0, f / cone) if f < cone else half
        if f > 0.97:  # rounded end of the eraser
            width = half * math.sqrt(max(0.0, 1 - ((f - 0.97) / 0.03) ** 2))
        if abs(v) > width:
            return None
        side = v / half  # -1 lower left edge .. +1 upper right edge
        if f < lead:
            return "d"
        if f < cone:
            return "u" if side < -0.2 else "t"
        if f < body:
            if side > 0.33:
                return "y"
            if side > -0.33:
                return "m"
            return "Y"
        if f < band:
            return "g" if side < -0.2 else "s"
        return "P" if side < -0.2 else "p"

    inside = [[part(x + 0.5, y + 0.5) for x in range(size)] for y in range(size)]
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            if inside[y][x]:
                row += inside[y][x]
                continue
            near = any(
                0 <= y + dy < size and 0 <= x + dx < size and inside[y + dy][x + dx]
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
            )
            row += "k" if near else " "
        rows.append(row)
    return rows


# The die of "Choose a word for me": a white die showing five, with rounded corners,
# a grey shade along its lower right edges and a black outline.
DIE_COLOURS = {
    " ": "None",
    "k": "#000000",
    "w": "#FFFFFF",
    "s": "#C0C0C0",
    "p": "#000080",
}


def die(size):
    margin = size / 16
    corner = size * 0.22
    low, high = margin, size - margin
    pip = size * 0.08
    pips = [(0.3, 0.3), (0.7, 0.3), (0.5, 0.5), (0.3, 0.7), (0.7, 0.7)]

    def inside(x, y):
        # Distance past the rounded square's edge, negative inside.
        dx = max(low + corner - x, 0, x - (high - corner))
        dy = max(low + corner - y, 0, y - (high - corner))
        return math.hypot(dx, dy) <= corner

    def part(x, y):
        if not inside(x, y):
            return None
        for px, py in pips:
            if math.hypot(x - px * size, y - py * size) <= pip:
                return "p"
        if not inside(x + size / 12, y + size / 12):
            return "s"
        return "w"

    faces = [[part(x + 0.5, y + 0.5) for x in range(size)] for y in range(size)]
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            edge = any(
                not (0 <= y + dy < size and 0 <= x + dx < size and faces[y + dy][x + dx])
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
            )
            if faces[y][x]:
                row += "k" if edge else faces[y][x]
            else:
                row += " "
        rows.append(row)
    return rows


def main():
    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "buttons"), exist_ok=True)
    for size in (32, 16):
        write_xpm(
            os.path.join(HERE, "icons", f"yarnspin-{size}.xpm"),
            f"yarnspin_{size}",
            pencil(size),
            PENCIL_COLOURS,
        )
    for size in (16, 32):
        write_xpm(
            os.path.join(HERE, "buttons", f"choose-{size}.xpm"),
            f"choose_{size}",
            die(size),
            DIE_COLOURS,
        )
    for name, art in (("open", OPEN_BOOK), ("print", PRINTER), ("close", QUIT_DOOR)):
        rows, colours = button_strip(art)
        write_xpm(os.path.join(HERE, "buttons", f"{name}.xpm"), f"{name}_button", rows, colours)


if __name__ == "__main__":
    main()
