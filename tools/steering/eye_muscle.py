#!/usr/bin/env python3
"""The eye-muscle test played as a child plays it, steering the game live: from the severe
short-sight examination of the first card that says severe short sight, the eye-muscle tool, then
each knob pushed toward its object's target (held far from home while the object is far, gently
near home when it is close) and let go once the object is on the target, the object's place read
from a dump between moves; the first side snaps with its sparkle, the second finishes the test,
and the examination shows the tool ticked. `play(g, prefix)` is the test alone, for visit_road.py.

usage: eye_muscle.py PROGRAM ASSETS WORK [--lang en|id] [--screen WxH] [--seed N] [--low-device]
"""
import math
import sys

from driver import Failed, centre, main, showing
from game_facts import main_scenes, sub_tests
from mild_road import to_hub

SEVERE = main_scenes()[2]
MUSCLE = sub_tests("EyeMuscle")[0]
KNOB = "ButtonNavigator1.png"
OBJECT = "SceneRabunBerat3TestOtotMata/ObjekTesOtotMata1.png"
TARGET = "SceneRabunBerat3TestOtotMata/TitikMata1.png"
# Knob offsets from home: 5 a tick, 1 a tick (the dead zone ends at 9), with room for the dump's
# rounding of the home to a tenth.
FAR, NEAR = 46, 10
SLOW_WITHIN = 25       # the object this close on an axis: the gentle push
ON_TARGET = 3          # close enough to let go (well within the test's reach)
LOOK_EVERY = 0.05      # seconds between looks


def left_right(tree, image):
    return sorted((centre(n) for n in showing(tree, image)), key=lambda c: c[0])


def push(gap):
    if abs(gap) <= ON_TARGET:
        return 0
    return math.copysign(FAR if abs(gap) > SLOW_WITHIN else NEAR, gap)


def steer(g, side, name, heard, shot=None):
    """One knob held until its object is on the target, then let go; `heard` after the check."""
    hx, hy = left_right(g.dump(), KNOB)[side]
    g.note(f"the {name} knob pushed toward the {name} target, let go on it")
    g.send(f"down {hx} {hy}")
    g.send("expect-sound sfx/drag")
    fx, fy = hx, hy
    for look in range(600):
        tree = g.dump()
        (ox, oy), (tx, ty) = left_right(tree, OBJECT)[side], left_right(tree, TARGET)[side]
        dx, dy = push(tx - ox), push(ty - oy)
        if dx == 0 and dy == 0:
            break
        fx, fy = round(hx + dx, 1), round(hy + dy, 1)
        g.send(f"move {fx} {fy}")
        g.send(f"wait {LOOK_EVERY}")
        if shot and look == 2:
            g.send(f"screenshot {shot}")
    else:
        raise Failed(f"the {name} object did not reach its target: {(ox, oy)} for {(tx, ty)}, knob {(fx, fy)}")
    # Eased back home before the finger lifts: a knob let go far out would carry its object on
    # while it glides home.
    if (fx, fy) != (hx, hy):
        g.send(f"move {hx} {hy}")
    g.send(f"up {hx} {hy}")
    g.send("wait 0.4")  # the knob home in 0.35 s, then the check
    g.send(f"expect-sound {heard}")


def play(g, prefix):
    """The test from its opening to the second side's snap and the done sound."""
    g.send("wait 0.3")
    steer(g, 0, "left", "sfx/done_effect1", f"{prefix}_muscle_drag.png")
    g.send("wait 0.15")  # the snap; touches come back 0.5 s after the release
    g.send(f"screenshot {prefix}_muscle_side_done.png")
    # One sound check a moment: the second snap and the done sound come together.
    steer(g, 1, "right", "sfx/done_effect2")
    g.send(f"expect-scene {MUSCLE}")


def play_road(g, args):
    to_hub(g, args, 2)
    g.send("expect-image Marked.png hidden")
    g.note("the eye-muscle tool")
    g.send("tap-image IconTesOtotMata.png")
    g.send("expect-sound sfx/button")
    g.send(f"until-scene {MUSCLE} 2")
    play(g, args.prefix)
    g.note("back on the examination, the tool ticked")
    g.send("wait 1.5")
    g.send(f"expect-scene {MUSCLE}")
    g.send(f"until-scene {SEVERE} 6")  # closed once the cheer has played
    g.send("expect-image Marked.png visible")
    g.send("wait 1.2")
    g.send(f"screenshot {args.prefix}_hub_muscle_done.png")


if __name__ == "__main__":
    sys.exit(main(play_road, __doc__))
