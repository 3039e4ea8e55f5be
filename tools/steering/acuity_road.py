#!/usr/bin/env python3
"""Writes a driver script of the severe short sight's acuity test as a child plays it: to the
examination of the first card that says severe short sight (as mild_road.py goes), the acuity
tool, each knob carried along its bar until its picture is in the band (the left one first too
far, its picture too big), and back at the examination with the test's tick.

usage: acuity_road.py PROGRAM ASSETS OUT.script --seed N --screen WxH --language en|id [--low-device]
"""
import sys

from mild_road import program_flags, road_main, to_hub
from driver import Game
from visit_road import ACUITY, ICONS, SEVERE, acuity


def play(args, data_dir):
    g = Game(args.program, args.assets, data_dir, program_flags(args))
    to_hub(g, args, 2, SEVERE)
    g.send("expect-image Marked.png hidden")
    g.note("the acuity tool")
    g.send(f"tap-image {ICONS['acuity']}")
    g.send(f"until-scene {ACUITY} 2")
    acuity(g, args.prefix)
    g.send(f"until-scene {SEVERE} 4")
    g.note("back at the examination with the acuity test's tick")
    g.send("wait 1.2")
    g.send("expect-image Marked.png visible")
    g.send(f"screenshot {args.prefix}_hub_after.png")
    g.close()
    return g.kept, ACUITY


def describe(args, name, lang, device):
    return [f"# The severe short sight's acuity test in {lang} on {args.screen}{device}, written by",
            "# tools/steering/acuity_road.py: the first card that says severe short sight, the acuity",
            "# tool, each knob carried along its bar until its picture is in the band (the left one first",
            "# too far right, not taken), the examination again with the test's tick."]


if __name__ == "__main__":
    sys.exit(road_main(play, describe))
