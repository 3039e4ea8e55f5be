#!/usr/bin/env python3
"""The severe short-sight sub-tests taken at the edge of their slack, steered through the script
driver: the eye-muscle test with each object let go beside its target on the axis it starts
farther on, at the edge of the test's reach (beyond the old 14), then the acuity test with each
knob let go where its picture is just inside the band's lower end (below the old 0.35). Both sides of each test count:
the snaps' sounds, the done sound, the examination with both tools ticked.

  slack_edge.py PROGRAM ASSETS WORK [--lang en|id] [--screen WxH] [--seed N]
"""
import math
import sys

from discharge_visit import Visit
from driver import Failed, centre, main, showing
from game_facts import main_scenes, numbers, sub_tests

SEVERE = main_scenes()[2]
MUSCLE, ACUITY = sub_tests("EyeMuscle")[0], sub_tests("Acuity")[0]
KNOB = "ButtonNavigator1.png"
OBJECT = "SceneRabunBerat3TestOtotMata/ObjekTesOtotMata1.png"
TARGET = "SceneRabunBerat3TestOtotMata/TitikMata1.png"
BAR = "SceneRabunBerat4TesKetajamanMata/BarButton2.png"
FAR, NEAR = 46, 10       # knob offsets: 5 points a tick, 1 a tick
SLOW_WITHIN = 50         # the gentle push this close
# From the game's headers: the eye-muscle test's reach, the acuity knob's travel either side of its
# bar's centre and the band's lower end.
REACH = numbers("scenes/treatments/severe/SceneRabunBerat3TestOtotMata.h", "kReach")[0]
ACUITY_HEADER = "scenes/treatments/severe/SceneRabunBerat4TesKetajamanMata.h"
HALF_TRAVEL = numbers(ACUITY_HEADER, "kHalfTravel")[0]
EDGE = (REACH - 8, REACH)  # aim to let go this far on the long axis
OLD_REACH = 14             # what the test took before: the release must be beyond it
EDGE_SCALE = numbers(ACUITY_HEADER, "kBandLow")[0] + 0.01  # just inside the band's lower end


def left_right(tree, image):
    return sorted((centre(n) for n in showing(tree, image)), key=lambda c: c[0])


class SlackEdge(Visit):
    COMPLAINT = 2
    NAME = "slack_edge"

    def push(self, gap, stop):
        if abs(gap) <= stop:
            return 0
        return math.copysign(FAR if abs(gap) > SLOW_WITHIN else NEAR, gap)

    def gaps(self, side):
        tree = self.d.dump()
        (ox, oy), (tx, ty) = left_right(tree, OBJECT)[side], left_right(tree, TARGET)[side]
        return tx - ox, ty - oy

    def muscle_side(self, side, heard):
        """Brought near on the axis it starts farther on, until within EDGE of it; onto it on the other."""
        hx, hy = left_right(self.d.dump(), KNOB)[side]
        start = self.gaps(side)
        long_axis = 0 if abs(start[0]) >= abs(start[1]) else 1
        if abs(start[long_axis]) <= EDGE[1]:
            raise Failed("the object starts within the reach: %.1f, %.1f" % start)
        self.down((hx, hy))
        for _ in range(900):
            gap = self.gaps(side)
            d = [self.push(gap[a], EDGE[0] if a == long_axis else 2) for a in (0, 1)]
            if d == [0, 0]:
                break
            self.move((hx + d[0], hy + d[1]))
            self.cmd("wait 0.02")
        else:
            raise Failed("the object never came near its target")
        self.move((hx, hy))  # eased home: the object stops where it is
        gap = self.gaps(side)
        if not OLD_REACH + 2 <= abs(gap[long_axis]) <= EDGE[1] or abs(gap[1 - long_axis]) > 3:
            raise Failed("not at the slack's edge: gap %.1f, %.1f" % gap)
        self.up((hx, hy))
        self.cmd("wait 0.45")  # the knob home, then the check
        self.cmd("expect-sound " + heard)

    def acuity_side(self, side, heard):
        tree = self.d.dump()
        knob = left_right(tree, KNOB)[side]
        bar = left_right(tree, BAR)[side]
        x = bar[0] + (2 * EDGE_SCALE - 1) * HALF_TRAVEL
        self.down(knob)
        self.move(((knob[0] + x) / 2, knob[1]))
        self.move((x, knob[1]))
        self.up((x, knob[1]))
        self.cmd("wait 0.1")
        self.cmd("expect-sound " + heard)

    def run(self):
        self.reach_scene()
        self.cmd("wait 4")  # the spoken line
        self.cmd("tap-image IconTesOtotMata.png")
        self.cmd("until-scene %s 2" % MUSCLE)
        self.cmd("wait 0.6")
        self.muscle_side(0, "sfx/done_effect1")
        self.cmd("wait 0.2")
        self.muscle_side(1, "sfx/done_effect2")
        self.cmd("until-scene %s 6" % SEVERE)
        self.cmd("wait 1.2")
        self.cmd("expect-image Marked.png visible")
        self.cmd("tap-image IconTesPenglihatan.png")
        self.cmd("until-scene %s 2" % ACUITY)
        self.cmd("wait 0.6")
        self.acuity_side(0, "sfx/done_effect1")
        self.acuity_side(1, "sfx/done_effect2")
        self.cmd("until-scene %s 6" % SEVERE)


def play(g, args):
    args.shots = None
    edge = SlackEdge(g, args)
    edge.run()
    return "both severe sub-tests at their slack's edge, patient %d" % edge.patient


if __name__ == "__main__":
    sys.exit(main(play, __doc__))
