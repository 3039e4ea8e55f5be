#!/usr/bin/env python3
"""The severe short sight's acuity test played as a child plays it, steering the game live: to
the examination of the first card that says severe short sight (as mild_road.py goes), the acuity
tool, each knob carried along its bar until its picture is in the band (the left one first too
far, its picture too big), and back at the examination with the test's tick.

usage: acuity_road.py PROGRAM ASSETS WORK [--lang en|id] [--screen WxH] [--seed N] [--low-device]
"""
import sys

from driver import main
from mild_road import to_hub
from visit_road import ACUITY, ICONS, SEVERE, acuity


def play(g, args):
    to_hub(g, args, 2)
    g.send("expect-image Marked.png hidden")
    g.note("the acuity tool")
    g.send(f"tap-image {ICONS['acuity']}")
    g.send(f"until-scene {ACUITY} 2")
    acuity(g, args.prefix)
    g.send(f"until-scene {SEVERE} 6")  # closed once the cheer has played
    g.note("back at the examination with the acuity test's tick")
    g.send("wait 1.2")
    g.send("expect-image Marked.png visible")
    g.send(f"screenshot {args.prefix}_hub_after.png")


if __name__ == "__main__":
    sys.exit(main(play, __doc__))
