#!/usr/bin/env python3
"""A whole eye-discharge visit played through the script driver like a child: the game runs
with `--script -`, and every next touch is chosen from the scene `dump`, finding the tools,
eyes, globs, germs, stones and the tray by their image names.

  discharge_visit.py PROGRAM ASSETS WORK [--lang en|id] [--screen WxH] [--low-device]
                     [--order drops-first|operations-first] [--shots DIR] [--seed N] [--wipe-moves N]

Exits 0 when the visit reaches the result with three stars and the patient marked done.
"""
import os
import sys

from driver import Failed, centre, main, one, showing, walk
from game_facts import main_scenes, numbers, patient_names, rect_centre
from roster import pick, to_roster

NAMES = patient_names()
GLOBS = ["Belek1", "Belek2", "Belek3", "Belek1a", "Belek3a"]
TWEEZERS = "SceneIritasi3_Operasi/AlatPinset1.png"
# From the game's pieces: the pipette's bulb from its place, the tissue's wiping corner from the
# finger, the tweezers' tips as a fraction of their picture.
BULB = rect_centre("scenes/treatments/shared/Pipette.h", "bulb")
WIPING = rect_centre("scenes/treatments/discharge/Belek1HalamanUtama.h", "kWipingCorner")
TWEEZERS_TIP = numbers("scenes/treatments/shared/TweezersTray.h", "tipInArt")
# Rubs per glob: 80 wipe one away; 77 leave it at 40 % (255 - 2 x 77 = 101), which counts as wiped.
WIPE_MOVES = 80


def tip_of(tool, tip_in_art):
    x, y, w, h = tool["box"]
    return (x + w * tip_in_art[0], y + h * tip_in_art[1])


class Visit:
    COMPLAINT = 4
    NAME = "discharge"  # of the screenshots

    def __init__(self, g, args):
        self.args = args
        self.d = g
        self.shots = args.shots
        self.tag = "%s_%s%s" % (args.lang, args.screen.replace("x", "_"), "_low" if args.low_device else "")

    def cmd(self, text):
        return self.d.send(text)

    def shot(self, name):
        if self.shots:
            self.cmd("screenshot " + os.path.join(self.shots, "%s_%s_%s.png" % (self.NAME, self.tag, name)))

    def tap_at(self, p):
        self.cmd("tap %.1f %.1f" % p)

    def down(self, p):
        self.cmd("down %.1f %.1f" % p)

    def move(self, p):
        self.cmd("move %.1f %.1f" % p)

    def up(self, p):
        self.cmd("up %.1f %.1f" % p)

    # ------------------------------------------------------------ to the treatment scene
    def reach_scene(self):
        to_roster(self.d, self.args.lang)
        self.patient = pick(self.d, self.COMPLAINT, 30, next_card=False)
        self.cmd("until-scene %s 8" % main_scenes()[self.COMPLAINT])
        self.cmd("wait 0.5")  # the fade

    def eye(self, tree, side):
        p = self.patient
        return one(tree, "SceneChara/Mata%d%s%s.png" % (p, NAMES[p - 1], "AB"[side]))

    # ------------------------------------------------------------ the steps
    def drops(self, last=False):
        tree = self.d.dump()
        pipette = one(tree, "IconPipet1.png")
        self.down(centre(pipette))
        self.move(centre(self.eye(tree, 0)))
        self.cmd("wait 0.6")
        self.up(centre(self.eye(tree, 0)))
        self.cmd("expect-sound sfx/drag")
        for eye in range(2):
            tree = self.d.dump()
            armed = one(tree, "AlatPipet1.png")
            bulb = (armed["x"] + BULB[0], armed["y"] + BULB[1])
            for drop in range(4):
                self.tap_at(bulb)
                if eye == 0 and drop == 0:
                    self.cmd("expect-image SceneChara/Mulut3Kaget.png visible" if self.patient != 2
                             else "expect-image SceneChara/Mulut3CemanisKaget.png visible")
                    self.shot("drop")
                self.cmd("wait 0.4")
                self.cmd("expect-sound " + ("sfx/done_effect1" if eye == 1 and drop == 3 else "sfx/pop"))
            self.cmd("wait 0.6")
        if last:
            self.shot("clean")
        self.cmd("wait 0.6")
        self.cmd("expect-image Marked.png visible")

    def wipe(self):
        tree = self.d.dump()
        tissue = one(tree, "IconTisu.png")
        start = centre(tissue)
        self.down(start)
        self.move((start[0], start[1] + 30))
        self.cmd("wait 0.6")  # the face zooms in
        self.move((start[0], start[1] + 40))
        tree = self.d.dump()
        self.shot("wiping")
        for name in GLOBS:
            glob = one(tree, "Belek3BersihkanBelek/%s.png" % name)
            gx, gy = centre(glob)
            finger = (gx - WIPING[0], gy - WIPING[1])
            for i in range(getattr(self.args, "wipe_moves", WIPE_MOVES)):
                self.move((finger[0] + (2 if i % 2 else -2), finger[1]))
        self.cmd("expect-sound sfx/gosok")
        self.up(finger)
        self.cmd("wait 0.6")
        left = [n for name in GLOBS for n in showing(self.d.dump(), "Belek3BersihkanBelek/%s.png" % name)
                if n["opacity"] > 0]
        if left:
            raise Failed("%d globs still show after wiping" % len(left))

    def operate(self, side, last=False):
        tree = self.d.dump()
        self.down(centre(one(tree, "IconLup.png")))
        self.move(centre(self.eye(tree, side)))
        self.cmd("wait 1.6")
        self.up(centre(self.eye(tree, side)))
        self.cmd("expect-image MataOperasi1.png visible")
        first = not getattr(self, "operated_one", False)
        self.operated_one = True
        if first:
            self.shot("view_open")
        # The laser: the dot leads the finger; each live germ is held for 1.5 s and more.
        tree = self.d.dump()
        laser = one(tree, "IconLaser.png")
        finger = centre(laser)
        self.down(finger)
        finger = (finger[0], finger[1] + 20)
        self.move(finger)
        dot = one(self.d.dump(), "dotLaser.png")
        lead = (centre(dot)[0] - finger[0], centre(dot)[1] - finger[1])
        germs = [n for n in showing(self.d.dump(), "Kuman1.png") if n["box"][2] > 50 and n["tag"] == 1]
        if len(germs) != 3:
            raise Failed("%d live germs in the view" % len(germs))
        for i, germ in enumerate(germs):
            gx, gy = centre(germ)
            finger = (gx - lead[0], gy - lead[1])
            self.move(finger)
            if first and i == 0:
                self.cmd("wait 1.0")
                self.shot("laser_aiming")
                self.cmd("wait 0.8")
            else:
                self.cmd("wait 1.8")
            self.cmd("expect-sound sfx/laser")
        self.up(finger)
        self.cmd("wait 0.6")
        # The tweezers: the tray slides in, each stone from its place to the tray.
        tree = self.d.dump()
        tw = centre(one(tree, "IconPinset.png"))
        self.down(tw)
        self.move((tw[0], tw[1] + 30))
        self.cmd("wait 0.6")
        tree = self.d.dump()
        tray, lead = self.tray_and_tip(tree)
        stones = [n for n in walk(tree) if (n["image"] or "").startswith("Belek3BersihkanBelek/Batu")
                  and n["shown"] and n["tag"] == 1]
        if len(stones) != 5:
            raise Failed("%d stones in the view" % len(stones))
        self.into_tray(stones, tray, lead, "sfx/drop", (3, "tray_stones") if first else None)
        self.cmd("wait 2.6")  # the tray leaves, the view closes
        self.cmd("expect-image MataOperasi1.png hidden")
        if last:
            self.shot("clean")
        self.cmd("wait 1")

    def tray_and_tip(self, tree):
        """The tray's centre, and where the open tweezers' tips stand from the finger."""
        tool = one(tree, TWEEZERS)
        tip = tip_of(tool, TWEEZERS_TIP)
        return centre(one(tree, "NampanBiru.png")), (tip[0] - tool["x"], tip[1] - tool["y"])

    def into_tray(self, items, tray, lead, last_sound, shot=None):
        """Each item taken by the tweezers' tips and carried into the tray, the last one heard as
        last_sound; shot = (index, name): a picture once that item is in."""
        for i, item in enumerate(items):
            x, y = centre(item)
            self.move((x - lead[0], y - lead[1]))
            self.move((x - lead[0] + 1, y - lead[1]))
            self.cmd("expect-sound sfx/pinset")
            self.move((tray[0] - lead[0], tray[1] - lead[1]))
            self.cmd("expect-sound " + (last_sound if i == len(items) - 1 else "sfx/drop"))
            if shot and i == shot[0]:
                self.cmd("wait 0.5")
                self.shot(shot[1])
        self.up((tray[0] - lead[0], tray[1] - lead[1]))

    def result(self):
        self.cmd("wait 1.5")
        self.cmd("expect-image PanelExit.png visible")
        self.cmd("wait 4")
        self.cmd("expect-int UserXP 3")
        self.cmd("expect-int done%d 1" % (self.patient - 1))
        tree = self.d.dump()
        homes = showing(tree, "ButtonHome1.png")
        self.tap_at(centre(homes[-1]))
        self.cmd("until-scene SceneDaftarPasien 2")
        self.cmd("wait 2.5")
        self.cmd("expect-int done%d 1" % (self.patient - 1))
        self.shot("roster_after")

    def run(self):
        self.reach_scene()
        self.cmd("wait 4")  # the spoken line
        self.cmd("expect-sound sfx/voices_%s/irritation_%s" % (self.args.lang, "her" if self.patient % 2 == 0 and self.args.lang == "en" else "his"))
        self.cmd("expect-image Belek3BersihkanBelek/Belek1.png visible")
        self.shot("start")
        if self.args.order == "drops-first":
            self.drops()
            self.cmd("expect-image PanelExit.png absent")
            self.wipe()
            self.operate(0)
            self.cmd("expect-image PanelExit.png absent")
            self.operate(1, last=True)
        else:
            self.wipe()
            self.operate(1)
            self.operate(0)
            self.cmd("wait 1")
            self.cmd("expect-image PanelExit.png absent")
            self.drops(last=True)
        self.result()


def run(visit_class, orders):
    def arguments(ap):
        ap.add_argument("--order", default=orders[0], choices=list(orders))
        ap.add_argument("--shots", help="folder of the screenshots (none without it)")
        ap.add_argument("--wipe-moves", type=int, default=WIPE_MOVES, help="rubs per glob")

    def play(g, args):
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
        visit = visit_class(g, args)
        visit.run()
        return "visit of patient %d finished" % visit.patient

    return main(play, sys.modules[visit_class.__module__].__doc__, arguments)


if __name__ == "__main__":
    sys.exit(run(Visit, ("drops-first", "operations-first")))
