#!/usr/bin/env python3
"""A clinic day (and the next) in which all six complaints are played to the stars in a row,
each reached by picking cards, steering the game live: the roster's first card still to be
treated; its history card; a complaint already played sends the child back to the roster and
the same card again, which draws another. Each treatment is played as its own visit plays it: the
short sights as visit_road.py, eye discharge and irritation as discharge_visit.py and
irritation_visit.py, the squint and the lazy eye with the torch and their sub-test; each ends on
its result panel with three stars more, the patient done. A finished day brings the next three
patients. At the end no image, sound or font the run asked for was missing.

usage: clinic_road.py PROGRAM ASSETS WORK [--lang en|id] [--screen WxH] [--seed N] [--low-device]
"""
import random
import sys
from types import SimpleNamespace

import discharge_visit
import irritation_visit
import visit_road
from driver import Failed, main, nodes
from game_facts import main_scenes, patient_names, sub_tests
from roster import WHAT, cards, history_card, to_roster

NAMES = patient_names()
LINE_SECONDS = {3: 3.5, 4: 4}  # the opening line's wait, 4.2 s for the others


def visit_of(cls, g, args, patient):
    v = cls(g, SimpleNamespace(lang=args.lang, order=None, shots=None, screen=args.screen, low_device=False))
    v.tag = ""
    v.patient = patient
    return v


def discharge(g, args, patient):
    v = visit_of(discharge_visit.Visit, g, args, patient)
    v.drops()
    v.wipe()
    v.operate(0)
    v.operate(1, last=True)


def irritation(g, args, patient):
    v = visit_of(irritation_visit.IrritationVisit, g, args, patient)
    v.drops()
    v.operate(1, first=True, hairs_first=True)
    g.send("wait 3")
    v.operate(0, first=False, hairs_first=False)


def torch_then_glasses(g, args, glasses, game, what, settle):
    """The pupil check with the torch, then the glasses that open the sub-test, `settle` s in."""
    visit_road.pupil_check(g, args.prefix)
    g.send("wait 0.6")
    g.note(what)
    g.send(f"tap-image {glasses}")
    g.send(f"until-scene {game} 1")
    g.send(f"wait {settle}")


def squint(g, args, patient):
    torch_then_glasses(g, args, "IconKacaMataMesin.png", sub_tests("FocusTest")[0],
                       "the machine glasses: the focus test, each object tilted onto its point", 0.5)
    for way, sound in (("0.3", "sfx/done_effect1"), ("-0.3", "sfx/done_effect2")):
        g.send(f"tilt 0 {way} 0.15")
        g.send("tilt 0 0 1.5")
        g.send(f"expect-sound {sound}")
    g.send(f"until-scene {main_scenes()[5]} 6")  # closed once the cheer has played


def lazy_eye(g, args, patient):
    torch_then_glasses(g, args, "IconKacaMataMesin2.png", sub_tests("AccuracyGame")[0],
                       "the training glasses: the accuracy game, each fruit onto its picture", 0.3)
    game = "SceneMataMalasKetelitian/"
    for q in range(6):
        # Each side's silhouette is drawn before the picture that reveals it, at the same place.
        objects = [n for n, s in nodes(g.dump()) if s and (n["image"] or "").startswith(game + "Objek")]
        sides = {}
        for n in objects:
            sides.setdefault(round(n["x"]), n)
        silhouettes = sorted(sides.values(), key=lambda n: n["x"])
        assert len(silhouettes) == 2, [n["image"] for n in objects]
        for target in silhouettes:
            fruit = target["image"].replace(game + "Objek", game + "Icon")
            g.send(f"expect-image {target['image']} visible")
            # Into the drop square, up and to the right of the silhouette's centre.
            g.send(f"drag-image {fruit} {round(target['x'] + 20, 1)} {round(target['y'] + 20, 1)} 0.5")
            g.send("wait 0.15")
            g.send("expect-sound sfx/done_effect1")
        g.send("wait 1.1" if q < 5 else "wait 0.6")
    g.send("expect-sound sfx/done_effect2")
    g.send(f"until-scene {main_scenes()[6]} 6")  # closed once the cheer has played


def short_sight(complaint):
    def play(g, args, patient):
        name = "mild" if complaint == 1 else "severe"
        _, hub, tools = visit_road.VISITS[name]
        order = tools[:]
        random.Random(args.seed + complaint).shuffle(order)
        g.note("the five tools in the order " + " → ".join(order))
        visit_road.examine(g, args, hub, order)
    return play


PLAYERS = {1: short_sight(1), 2: short_sight(2), 3: irritation, 4: discharge, 5: squint, 6: lazy_eye}


def play(g, args):
    to_roster(g, args.lang)
    left = set(WHAT)
    done_today = set()
    played = []
    for attempt in range(80):
        if not left:
            break
        todo = [(p, at) for p, at in cards(g.dump()) if p not in done_today]
        if not todo:
            raise Failed("no card to treat on the roster")
        patient, (x, y) = todo[0]
        g.send(f"tap {x} {y}")
        g.send("until-scene SceneRiwayatPasien 2")
        g.send("wait 1")
        card, complaint = history_card(g)
        if complaint not in left:
            g.note(f"{NAMES[patient - 1]}'s card says {WHAT[complaint]}, played already: back, the same card again")
            g.send("back")
            g.send("until-scene SceneDaftarPasien 1")
            g.send("wait 2.5")
            continue
        g.note(f"{NAMES[patient - 1]}'s card says {WHAT[complaint]}")
        g.send(f"expect-image {card} visible")
        g.send(f"until-scene {main_scenes()[complaint]} 8")
        g.send(f"wait {LINE_SECONDS.get(complaint, 4.2)}")
        PLAYERS[complaint](g, args, patient)
        g.note(f"{WHAT[complaint]} treated: the result, three stars more")
        g.send("wait 2.5")
        left.discard(complaint)
        done_today.add(patient)
        played.append(f"{WHAT[complaint]} ({NAMES[patient - 1]})")
        visit_road.result_to_roster(g, args, patient, 3 * len(played), f"{args.prefix}_{complaint}.png")
        if len(done_today) == 3:
            g.note("the day's three are treated: a new day on the roster")
            done_today = set()
            g.send("wait 0.5")
    if left:
        raise Failed(f"never played {sorted(left)}")
    g.send("expect-no-missing-assets")
    return " → ".join(played)


if __name__ == "__main__":
    sys.exit(main(play, __doc__))
