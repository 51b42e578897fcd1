#!/usr/bin/env python3
"""Draws docs/images/layers.svg: the program's libraries and the one-way arrows
between them, as docs/architecture.md describes them.

Usage: docs/draw-layers.py [output.svg]
"""
import sys
from pathlib import Path

# name: (column, row, caption lines). Row 0 is the top; arrows point downwards.
BOXES = {
    "program": (2, 0, ["quorvane", "app/main.cpp"]),
    "window": (2, 1, ["TForm1, the window", "app/Form1*  shipdata/*  link/*"]),
    "app_rules": (0, 2, ["app rules", "key filters, ship type rows"]),
    "shipdata_rules": (1, 2, ["shipdata rules", "replies, queries, checks"]),
    "link_rules": (2, 2, ["link rules", "ports, waits, sim units"]),
    "resources": (4.6, 3, ["resources", "banner, diagram, icon"]),
    "codec": (1.2, 3, ["codec", "sentences, lines, fields"]),
    "platform": (3.5, 3, ["platform", "Qt layer, serial port"]),
    "qt": (2, 4, ["Qt 6", "Core, Gui, Widgets, SerialPort"]),
}

ARROWS = [
    ("program", "window"),
    ("window", "app_rules"),
    ("window", "shipdata_rules"),
    ("window", "link_rules"),
    ("window", "resources"),
    ("window", "platform"),
    ("app_rules", "platform"),
    ("shipdata_rules", "codec"),
    ("link_rules", "codec"),
    ("link_rules", "platform"),
    ("codec", "qt"),
    ("platform", "qt"),
    ("resources", "qt"),
]

WIDTH, HEIGHT, COLUMN, ROW, MARGIN = 190, 46, 215, 90, 20


def box_origin(name):
    column, row, _ = BOXES[name]
    return MARGIN + column * COLUMN, MARGIN + row * ROW


def box(name):
    x, y = box_origin(name)
    first, second = BOXES[name][2]
    return (
        f'<rect x="{x}" y="{y}" width="{WIDTH}" height="{HEIGHT}" rx="6" '
        f'fill="#eef3fa" stroke="#2c4a6e"/>\n'
        f'<text x="{x + WIDTH / 2}" y="{y + 19}" text-anchor="middle" '
        f'font-weight="bold">{first}</text>\n'
        f'<text x="{x + WIDTH / 2}" y="{y + 36}" text-anchor="middle" '
        f'font-size="11">{second}</text>\n'
    )


def arrow(source, target):
    sx, sy = box_origin(source)
    tx, ty = box_origin(target)
    # Arrows end spread along the target's top edge, in the order of their sources.
    end = tx + WIDTH / 2 + (sx - tx) * WIDTH / (8 * COLUMN)
    return (
        f'<line x1="{sx + WIDTH / 2}" y1="{sy + HEIGHT}" x2="{end}" '
        f'y2="{ty}" stroke="#2c4a6e" marker-end="url(#head)"/>\n'
    )


def svg():
    width = MARGIN * 2 + 4.6 * COLUMN + WIDTH
    height = MARGIN * 2 + 4 * ROW + HEIGHT
    head = (
        '<defs><marker id="head" viewBox="0 0 10 10" refX="10" refY="5" '
        'markerWidth="7" markerHeight="7" orient="auto-start-reverse">'
        '<path d="M 0 0 L 10 5 L 0 10 z" fill="#2c4a6e"/></marker></defs>\n'
    )
    body = "".join(arrow(*pair) for pair in ARROWS) + "".join(box(name) for name in BOXES)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'font-family="DejaVu Sans, sans-serif" font-size="13">\n'
        f'<rect width="100%" height="100%" fill="white"/>\n{head}{body}</svg>\n'
    )


if __name__ == "__main__":
    default = Path(__file__).resolve().parent / "images" / "layers.svg"
    Path(sys.argv[1] if len(sys.argv) > 1 else default).write_text(svg())
