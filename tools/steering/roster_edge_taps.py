#!/usr/bin/env python3
"""A tap on the outer edge of a roster card opens that patient's history card: the release is
judged against the card's resting box, not the box it shrinks to while pressed. The first card
of the day, its box read from the dump: just inside its left, bottom and top-right edges each
opens the card; just outside its left edge nothing opens.

usage: roster_edge_taps.py PROGRAM ASSETS WORK [--lang en|id] [--screen WxH] [--seed N] [--low-device]
"""
import sys

from driver import Failed, main, walk
from roster import history_card, to_roster

INSIDE = 8  # points inside an edge
OUTSIDE = 5  # points outside it


def first_card(g):
    shown = [n for n in walk(g.dump()) if n["shown"] and (n["image"] or "").startswith("SceneDaftarPasien/Patient")
             and n["opacity"] > 0]
    if not shown:
        raise Failed("no patient card on the roster")
    return min(shown, key=lambda n: n["x"])


def play(g, args):
    to_roster(g, args.lang)
    card = first_card(g)
    x, y, w, h = card["box"]
    patient = card["image"].split("Patient")[1][0]
    edges = {"left": (x + INSIDE, y + h / 2), "bottom": (x + w / 2, y + INSIDE),
             "top right": (x + w - INSIDE, y + h - INSIDE)}
    for edge, (tx, ty) in edges.items():
        g.note(f"the {edge} edge of {card['image']}")
        g.send(f"tap {tx:.1f} {ty:.1f}")
        g.send("until-scene SceneRiwayatPasien 1")
        shown, _ = history_card(g)
        if f"Id{patient}Riwayat" not in shown:
            raise Failed(f"the {edge} edge opened {shown}")
        g.send("back")
        g.send("expect-scene SceneDaftarPasien")
        g.send("wait 1.6")
    g.note("just outside the card nothing opens")
    g.send(f"tap {x - OUTSIDE:.1f} {y + h / 2:.1f}")
    g.send("wait 1")
    g.send("expect-scene SceneDaftarPasien")
    return f"the edges of patient {patient}'s card"


if __name__ == "__main__":
    sys.exit(main(play, __doc__))
