#!/usr/bin/env python3
"""Writes a driver script of a clinic day (and the next) in which all six complaints are played to
the stars in a row, each reached by picking cards, by steering the game: the roster's first card
still to be treated; its history card; a complaint already played sends the child back to the
roster and the same card again, which draws another. Each treatment is played as its own visit
plays it: the short sights as visit_road.py, eye discharge and irritation as the visits of
tests/scripts, the squint and the lazy eye with the torch and their sub-test; each ends on its
result panel with three stars more, the patient done. A finished day brings the next three
patients. Every image the run showed is looked up in the engine's registry of missing assets by
the check run (expect-no-missing-assets).

usage: clinic_road.py PROGRAM ASSETS OUT.script --seed N --screen WxH --language en|id [--low-device]
"""
import os
import random
import sys
from types import SimpleNamespace

from mild_road import program_flags, road_main, to_roster
from driver import Game, centre, nodes
import visit_road

import discharge_visit
import irritation_visit

NAMES = discharge_visit.NAMES
MAIN_SCENES = {1: "SceneRabunRingan1HalamanUtama", 2: "SceneRabunBerat1HalamanUtama",
               3: "SceneIritasi1HalamanUtama", 4: "Belek1HalamanUtama", 5: "SceneJuling1HalamanUtama",
               6: "ScenemataMalas1HalamanUtama"}
WHAT = {1: "mild short sight", 2: "severe short sight", 3: "irritation", 4: "eye discharge", 5: "squint",
        6: "lazy eye"}
LINE_SECONDS = {3: 3.5, 4: 4}  # the opening line's wait, 4.2 s for the others


class Steered:
    """What the discharge and irritation visits drive, on the steered game: their commands are kept."""

    def __init__(self, g):
        self.g = g
        self.line = 0
        self.log = []

    def send(self, command):
        self.log.append(command)
        return self.g.send(command).splitlines()

    def dump(self):
        return self.g.dump()


def visit_of(cls, g, args, patient):
    v = cls.__new__(cls)
    v.args = SimpleNamespace(lang=args.language, order=None)
    v.d = Steered(g)
    v.shots = None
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
    torch_then_glasses(g, args, "IconKacaMataMesin.png", "SceneJuling3TesFokus",
                       "the machine glasses: the focus test, each object tilted onto its point", 0.5)
    for way, sound in (("0.3", "sfx/done_effect1"), ("-0.3", "sfx/done_effect2")):
        g.send(f"tilt 0 {way} 0.15")
        g.send("tilt 0 0 1.5")
        g.send(f"expect-sound {sound}")
    g.send(f"until-scene {MAIN_SCENES[5]} 3")


def lazy_eye(g, args, patient):
    torch_then_glasses(g, args, "IconKacaMataMesin2.png", "SceneMataMalasKetelitian",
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
    g.send(f"until-scene {MAIN_SCENES[6]} 3")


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


def cards(tree):
    """The day's cards on the roster, left to right: (patient, centre)."""
    shown = [n for n, s in nodes(tree) if s and (n["image"] or "").startswith("SceneDaftarPasien/Patient")
             and n["opacity"] > 0 and n["scale"][0] > 0.9]
    out = []
    for n in sorted(shown, key=lambda n: n["x"]):
        patient = next(i + 1 for i, name in enumerate(NAMES) if name in n["image"])
        out.append((patient, centre(n)))
    return out


def play(args, data_dir):
    g = Game(args.program, args.assets, data_dir, program_flags(args))
    to_roster(g, args)
    left = set(WHAT)
    done_today = set()
    played = []
    for attempt in range(80):
        if not left:
            break
        todo = [(p, at) for p, at in cards(g.dump()) if p not in done_today]
        if not todo:
            raise RuntimeError("no card to treat on the roster")
        patient, (x, y) = todo[0]
        g.send(f"tap {x} {y}")
        g.send("until-scene SceneRiwayatPasien 2")
        g.send("wait 1", keep=False)
        card = [n["image"] for n, s in nodes(g.dump()) if "Riwayat" in (n["image"] or "") and s][0]
        complaint = int(card.split("Riwayat")[-1].split(".")[0])
        if complaint not in left:
            g.note(f"{NAMES[patient - 1]}'s card says {WHAT[complaint]}, played already: back, the same card again")
            g.kept.append("wait 1")
            g.send("back")
            g.send("until-scene SceneDaftarPasien 1")
            g.send("wait 2.5")
            continue
        g.note(f"{NAMES[patient - 1]}'s card says {WHAT[complaint]}")
        g.send(f"expect-image {card} visible")
        g.send(f"until-scene {MAIN_SCENES[complaint]} 8")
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
        raise RuntimeError(f"never played {sorted(left)}")
    g.send("expect-no-missing-assets")
    g.close()
    return g.kept, " → ".join(played)


def describe(args, name, lang, device):
    return [f"# All six complaints played to the stars in a row, in {lang} on {args.screen}{device}, written by",
            "# tools/steering/clinic_road.py: each reached by picking the roster's cards (a complaint played",
            "# already: back, the card again), each treatment to its result panel and three stars more:",
            f"# {name}."]


if __name__ == "__main__":
    sys.exit(road_main(play, describe))
