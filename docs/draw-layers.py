#!/usr/bin/env python3
"""Draws docs/images/layers.svg: the program's libraries and the arrows between
them, taken from the build's link graph (written by cmake/LinkGraph.cmake at every
configure), so the picture shows what the build links.

Usage: docs/draw-layers.py <build>/link-graph.json [output.svg]
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WIDTH, HEIGHT, COLUMN, ROW, MARGIN = 190, 46, 215, 90, 20


def program_graph(graph):
    """The program and the libraries it links, each with the ones it links itself."""
    kept, todo = set(), ["quorvane"]
    while todo:
        name = todo.pop()
        if name not in kept:
            kept.add(name)
            todo.extend(graph[name]["links"])
    return {name: sorted(graph[name]["links"]) for name in sorted(kept)}


def rows(edges):
    """Row of each box: the program at the top, each library below all that link it."""
    depth = {}

    def row(name):
        if name not in depth:
            linkers = [other for other, links in edges.items() if name in links]
            depth[name] = 1 + max((row(other) for other in linkers), default=-1)
        return depth[name]

    for name in edges:
        row(name)
    return depth


def layout(edges):
    depth = rows(edges)
    places, columns = {}, {}
    for name in sorted(edges, key=lambda n: (depth[n], n)):
        column = columns.get(depth[name], 0)
        columns[depth[name]] = column + 1
        places[name] = (MARGIN + column * COLUMN, MARGIN + depth[name] * ROW)
    return places


def box(name, folder, x, y):
    return (
        f'<rect x="{x}" y="{y}" width="{WIDTH}" height="{HEIGHT}" rx="6" '
        f'fill="#eef3fa" stroke="#2c4a6e"/>\n'
        f'<text x="{x + WIDTH / 2}" y="{y + 19}" text-anchor="middle" '
        f'font-weight="bold">{name}</text>\n'
        f'<text x="{x + WIDTH / 2}" y="{y + 36}" text-anchor="middle" '
        f'font-size="11">{folder}/</text>\n'
    )


def arrow(source, target):
    (sx, sy), (tx, ty) = source, target
    end = tx + WIDTH / 2 + (sx - tx) * WIDTH / (8 * COLUMN)
    return (
        f'<line x1="{sx + WIDTH / 2}" y1="{sy + HEIGHT}" x2="{end}" '
        f'y2="{ty}" stroke="#2c4a6e" marker-end="url(#head)"/>\n'
    )


def svg(graph):
    edges = program_graph(graph)
    places = layout(edges)
    width = MARGIN * 2 + max(x for x, _ in places.values()) + WIDTH
    height = MARGIN * 2 + max(y for _, y in places.values()) + HEIGHT
    head = (
        '<defs><marker id="head" viewBox="0 0 10 10" refX="10" refY="5" '
        'markerWidth="7" markerHeight="7" orient="auto-start-reverse">'
        '<path d="M 0 0 L 10 5 L 0 10 z" fill="#2c4a6e"/></marker></defs>\n'
    )
    arrows = "".join(arrow(places[s], places[t]) for s, links in edges.items() for t in links)
    boxes = "".join(
        box(name, Path(graph[name]["folder"]).name, *places[name]) for name in edges)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'font-family="DejaVu Sans, sans-serif" font-size="13">\n'
        f'<rect width="100%" height="100%" fill="white"/>\n{head}{arrows}{boxes}</svg>\n'
    )


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    graph = json.loads(Path(sys.argv[1]).read_text(encoding="utf-8"))
    default = Path(__file__).resolve().parent / "images" / "layers.svg"
    Path(sys.argv[2] if len(sys.argv) > 2 else default).write_text(svg(graph))
