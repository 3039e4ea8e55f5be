#!/usr/bin/env python3
"""A whole irritation visit played through the script driver like a child: the history card
until it says irritation, the eight drops, then per eye the magnifier into the eye, the five
hairs carried into the tray with the tweezers and the four dirty-fluid spots rubbed away with
the cotton bud. The tools, eyes, hairs, spots and the tray are found in each `dump` by image.

  irritation_visit.py PROGRAM ASSETS WORK [--lang en|id] [--screen WxH] [--low-device]
                      [--order right-first|left-first] [--shots DIR] [--seed N]

Exits 0 when the visit reaches the result with three stars, the patient marked done and the
patient's card no longer taking taps on the roster.
"""
import sys

from discharge_visit import NAMES, Visit, run, tip_of
from driver import Failed, centre, one, walk
from game_facts import numbers

HAIR = "SceneIritasi3_Operasi/Rambut"
SPOT = "SceneIritasi3_Operasi/CairanKotor"
HOLDING = "SceneIritasi3_Operasi/AlatPinset2.png"
BUD = "IconCottonBud1.png"
BUD_TIP = numbers("scenes/treatments/irritation/CottonBud.h", "tipInArt")


def items(tree, prefix):
    return [n for n in walk(tree) if (n["image"] or "").startswith(prefix) and n["shown"] and n["tag"] == 1]


def near(a, b, slack=1.5):
    return abs(a[0] - b[0]) <= slack and abs(a[1] - b[1]) <= slack


class IrritationVisit(Visit):
    COMPLAINT = 3
    NAME = "irritation"

    def magnifier_into(self, side):
        tree = self.d.dump()
        eye = centre(self.eye(tree, side))
        self.down(centre(one(tree, "IconLup.png")))
        self.move(eye)
        self.cmd("wait 1.6")
        self.up(eye)
        self.cmd("expect-image MataOperasi1.png visible")

    def hairs(self, first):
        tree = self.d.dump()
        tw = centre(one(tree, "IconPinset.png"))
        self.down(tw)
        self.move((tw[0], tw[1] + 30))
        self.cmd("expect-sound sfx/button")
        self.cmd("wait 0.4")
        tree = self.d.dump()
        tray, lead = self.tray_and_tip(tree)
        hairs = items(tree, HAIR)
        if len(hairs) != 5:
            raise Failed("%d hairs in the view" % len(hairs))
        if first:  # one let go outside the tray first: it pops back to its slot
            hx, hy = centre(hairs[0])
            self.move((hx - lead[0], hy - lead[1]))
            self.cmd("expect-image %s visible" % HOLDING)
            self.move((tray[0] - lead[0], 700))
            self.up((tray[0] - lead[0], 700))
            self.cmd("wait 0.4")
            back = [n for n in items(self.d.dump(), HAIR) if near(centre(n), (hx, hy))]
            if not back:
                raise Failed("the stray hair did not go back to its slot")
            self.down(tw)
            self.move((tw[0], tw[1] + 30))
        self.into_tray(hairs, tray, lead, "sfx/done_effect1", (2, "tray_filling") if first else None)
        self.cmd("wait 1.7")  # the tray and the hairs slide away
        self.cmd("expect-image NampanBiru.png absent")

    def spots(self, first):
        tree = self.d.dump()
        finger = centre(one(tree, BUD))
        self.down(finger)
        finger = (finger[0], finger[1] + 10)
        self.move(finger)
        bud = one(self.d.dump(), BUD)
        tip = tip_of(bud, BUD_TIP)
        lead = (tip[0] - finger[0], tip[1] - finger[1])
        spots = items(self.d.dump(), SPOT)
        if len(spots) != 4:
            raise Failed("%d fluid spots in the view" % len(spots))
        for i, spot in enumerate(spots):
            sx, sy = centre(spot)
            finger = (sx - lead[0], sy - lead[1])
            for k in range(88):
                self.move((finger[0] + (2 if k % 2 else -2), finger[1]))
            self.cmd("expect-sound sfx/done_effect1")
            if first and i == 1:
                self.shot("rubbing")
        left = [n for n in items(self.d.dump(), SPOT) if n["opacity"] > 0]
        if left:
            raise Failed("%d spots left after 88 moves each" % len(left))
        self.up(finger)

    def operate(self, side, first, hairs_first):
        self.magnifier_into(side)
        if first:
            self.shot("view_open")
        if hairs_first:
            self.hairs(first)
            self.cmd("expect-image MataOperasi1.png visible")  # the spots are still there
            self.spots(first)  # the view closes on the cotton bud's release
        else:
            self.spots(first)
            self.cmd("expect-image MataOperasi1.png visible")  # the hairs are still there
            self.hairs(first)  # the view closes once the tray has gone
        self.cmd("wait 1")
        self.cmd("expect-image MataOperasi1.png hidden")

    def result(self):
        super().result()
        # The finished patient's card is greyed and takes no taps.
        card = one(self.d.dump(), "SceneDaftarPasien/Patient%d%s.png" % (self.patient, NAMES[self.patient - 1]))
        self.tap_at(centre(card))
        self.cmd("wait 1")
        self.cmd("expect-scene SceneDaftarPasien")

    def run(self):
        self.reach_scene()
        self.cmd("wait 3.5")  # the spoken line
        her = self.patient % 2 == 0 and self.args.lang == "en"
        self.cmd("expect-sound sfx/voices_%s/irritation_%s" % (self.args.lang, "her" if her else "his"))
        self.cmd("expect-image SceneChara/Iritasi%d%sA.png visible" % (self.patient, NAMES[self.patient - 1]))
        self.cmd("expect-image IconLup.png visible")
        self.shot("start")
        self.drops()
        sides = (1, 0) if self.args.order == "right-first" else (0, 1)
        self.operate(sides[0], first=True, hairs_first=True)
        self.cmd("wait 3")
        self.cmd("expect-image PanelExit.png absent")  # one eye does not finish the visit
        self.operate(sides[1], first=False, hairs_first=False)
        self.cmd("wait 0.45")  # the ticks are in, the tools not yet gone
        self.shot("clean")
        self.cmd("wait 3")
        self.shot("result")
        self.result()


if __name__ == "__main__":
    sys.exit(run(IrritationVisit, ("right-first", "left-first")))
