#!/usr/bin/env python3
"""The mild short-sight colour test played as a child plays it, steering the game live: to the
mild examination (as mild_road.py goes), the colour tool, and then whichever test it opens: eight
plates traced through the checkpoints the dump shows (named while they count), or two boards of
pictures joined by dragging each to its twin; back in the examination with the tick.

usage: colour_road.py PROGRAM ASSETS WORK [--lang en|id] [--screen WxH] [--seed N] [--low-device] [--want A|B]
"""
import math
import sys

from driver import Failed, main, nodes
from game_facts import sub_tests
from mild_road import HUB, to_hub

PLATES, MATCHING = sub_tests("ColourTest")
STEP = 6  # points of finger travel between moves


def stroke(tree):
    """The checkpoints that count now, in order."""
    named = [n for n, _ in nodes(tree) if (n["name"] or "").startswith("checkpoint")]
    return [(n["x"], n["y"]) for n in sorted(named, key=lambda n: int(n["name"][len("checkpoint"):]))]


def trace(g, points, shot=None):
    """Down on the first checkpoint, moves along the path, up at the last; a shot half way."""
    g.send(f"down {points[0][0]:.1f} {points[0][1]:.1f}")
    half = len(points) // 2
    for k in range(1, len(points)):
        (x0, y0), (x1, y1) = points[k - 1], points[k]
        steps = max(1, int(math.hypot(x1 - x0, y1 - y0) / STEP))
        for i in range(1, steps + 1):
            g.send(f"move {x0 + (x1 - x0) * i / steps:.1f} {y0 + (y1 - y0) * i / steps:.1f}")
        if shot and k == half:
            g.send(f"screenshot {shot}")
    g.send(f"up {points[-1][0]:.1f} {points[-1][1]:.1f}")


def plate_number(tree):
    plate = [n for n, s in nodes(tree) if s and "KartuWarna" in (n["image"] or "")][0]
    return int(plate["image"].split("KartuWarna")[1].split(".")[0])


def plates(g, voice, prefix):
    g.send("wait 0.6")
    shot = True  # the shots of the first plate that is not a plain 1
    for k in range(8):
        tree = g.dump()
        n = plate_number(tree)
        g.note(f"plate {k + 1}: the digit {n}")
        shoot = shot and n != 1
        trace(g, stroke(tree), f"{prefix}_plate_half.png" if shoot else None)
        if n in (4, 5, 9):
            g.note("its second stroke, a new touch")
            trace(g, stroke(g.dump()))
        g.send(f"expect-sound sfx/voices_{voice}/angka_{n}")
        g.send("wait 0.8")
        if shoot:
            g.send(f"screenshot {prefix}_plate_revealed.png")
            shot = False
        if k < 7:
            g.send("wait 1.3")
    g.send("wait 1.6")
    g.send("expect-sound sfx/done_effect2")


def board(g, first, prefix):
    tree = g.dump()
    pictures = [n for n, _ in nodes(tree) if (n["image"] or "").startswith("SceneRabunRingan5TesWarnaB/Item")]
    assert len(pictures) == 8, pictures
    for pair, kind in enumerate(sorted({p["tag"] for p in pictures})):
        a, b = [p for p in pictures if p["tag"] == kind]
        g.note(f"the two pictures of kind {kind}")
        g.send(f"drag {a['x']:.1f} {a['y']:.1f} {b['x']:.1f} {b['y']:.1f} 0.5")
        g.send("expect-sound sfx/done_effect1")
        g.send("wait 1.1")
        if first and pair == 1:
            g.send(f"screenshot {prefix}_matching_two_pairs.png")


def matching(g, prefix):
    g.send("wait 0.4")
    board(g, True, prefix)
    g.send("wait 2.6")
    board(g, False, prefix)


def play(g, args):
    to_hub(g, args)
    g.note("the colour tool")
    g.send("tap-image IconWarna.png")
    g.send("wait 0.8")
    name = g.dump()["scene"]
    if name not in (PLATES, MATCHING):
        raise Failed(f"the colour tool opened {name}")
    if args.want and not name.endswith(args.want):
        raise Failed(f"seed {args.seed} opens {name}, not {args.want}")
    g.send(f"until-scene {name} 2")
    if name == PLATES:
        plates(g, args.lang, args.prefix)
    else:
        matching(g, args.prefix)
    g.send(f"until-scene {HUB} 8")
    g.note("back with the colour tick")
    g.send("expect-image Marked.png visible")
    g.send("wait 1.2")
    g.send(f"screenshot {args.prefix}_hub_colour_done.png")
    return "eight plates traced" if name == PLATES else "two boards of pictures joined"


if __name__ == "__main__":
    sys.exit(main(play, __doc__, lambda ap: ap.add_argument("--want", choices=["A", "B"])))
