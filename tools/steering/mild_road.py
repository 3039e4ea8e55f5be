#!/usr/bin/env python3
"""The mild short-sight road played as a child plays it, steering the game live: the roster's
first card until the history card says mild short sight (back to the roster and the next card
otherwise), the chart tool, the cover over one eye and six letters, each the one the voice names,
the other eye and six more, the vision tool and six right answers of whichever check opens.

usage: mild_road.py PROGRAM ASSETS WORK [--lang en|id] [--screen WxH] [--seed N] [--low-device]
"""
import sys

from driver import Failed, centre, main, nodes, showing
from game_facts import main_scenes, sub_tests
from roster import pick, to_roster

CHART = sub_tests("SnellenChart")[0]
LETTERS = "SceneRabunRingan2KartuSnelen/"  # the chart's pictures
HUB = main_scenes()[1]
# The vision checks by pick: each question's picture and the answers' pictures.
CHECKS = dict(zip(sub_tests("VisionCheck"), [("TanganMode", "SilhoutteMode"), ("TanganAngka", "AngkaTangan")]))


def letters(tree):
    """The chart's ten letter sprites in list order (nine chart letters, then the big one)."""
    return [n for n, _ in nodes(tree) if (n["image"] or "").startswith(LETTERS + "Huruf")]


def number(image, prefix):
    return int(image.split(prefix)[1].split(".")[0])


def answer_letter(g, voice, shot=None):
    """The letter the voice names, heard (sounds) and found on the chart, tapped."""
    named = [t for t in g.sounds() if t.startswith(f"sfx/voices_{voice}/huruf_")]
    if not named:
        raise Failed("no letter named since the last answer")
    k = int(named[-1].rsplit("_", 1)[1])
    g.send(f"expect-sound {named[-1]}")
    if shot:
        g.send(f"screenshot {shot}")
    # The same letter may stand in two rows; the one asked is the one whose tap is answered.
    for n in [n for n in letters(g.dump())[:9] if n["image"] == f"{LETTERS}Huruf{k}.png"]:
        x, y = centre(n)
        g.send(f"tap {x} {y}")
        if letters(g.dump())[9]["scale"][0] > 0:
            g.send("expect-sound sfx/done_effect1")
            return
    raise Failed(f"no letter {k} on the chart answered")


def eye(g, voice, first, shot):
    cover = showing(g.dump(), LETTERS + "TutupMata.png")[0]
    x, y = centre(cover)
    g.note("the cover " + ("down over the first eye" if first else "sideways over the other eye"))
    g.send(f"drag {x} {y} {x} {y - 400} 0.5" if first else f"drag {x} {y} {x - 300} {y} 0.5")
    g.send("expect-sound sfx/pinset")
    g.send("wait 2.5")
    for q in range(6):
        answer_letter(g, voice, shot if q == 0 else None)
        g.send("wait 4.6")


def vision_check(g, name, voice, shot):
    question, choice = CHECKS[name]
    g.send("wait 1.7")
    for q in range(6):
        tree = g.dump()
        picture = [n for n, s in nodes(tree) if (n["image"] or "").split("/")[-1].startswith(question)][0]
        k = number(picture["image"], question)
        target = f"{name}/{choice}{k}.png"
        hits = showing(tree, target)
        assert len(hits) == 1, hits
        if q == 0:
            g.send(f"screenshot {shot}")
        x, y = centre(hits[0])
        g.note(f"the picture is {question}{k}: its {choice}{k}")
        g.send(f"tap {x} {y}")
        # One check a moment: a sound check covers all played since the one before.
        if choice == "AngkaTangan":
            g.send(f"expect-sound sfx/voices_{voice}/angka_{k}")
        else:
            g.send("expect-sound sfx/done_effect3")
        g.send("wait 4.4" if q < 5 else "wait 3.4")
    g.send("expect-sound sfx/done_effect2")


def to_hub(g, args, complaint=1):
    """From the language choice to the examination of the first card that tells the complaint
    (1 mild, 2 severe short sight), its opening line heard; the patient's number."""
    to_roster(g, args.lang)
    patient = pick(g, complaint)
    g.send(f"until-scene {main_scenes()[complaint]} 8")
    voice = args.lang
    line = "help" if voice == "id" else "mengobati_her" if patient % 2 == 0 else "mengobati_his"
    g.send(f"expect-sound sfx/voices_{voice}/{line}")
    g.send("wait 4.2")
    return patient


def play(g, args):
    voice = args.lang
    to_hub(g, args)
    g.send("expect-image Marked.png hidden")
    g.send(f"screenshot {args.prefix}_hub.png")
    g.note("the chart tool")
    g.send("tap-image IconAlatSnelen.png")
    g.send("expect-sound sfx/button")
    g.send(f"until-scene {CHART} 2")
    g.send("wait 0.6")
    eye(g, voice, True, f"{args.prefix}_chart_first_eye.png")
    eye(g, voice, False, f"{args.prefix}_chart_second_eye.png")
    g.send("expect-sound sfx/done_effect2")
    g.send(f"until-scene {HUB} 8")
    g.note("back with the chart's tick; the vision tool")
    g.send("expect-image Marked.png visible")
    g.send("wait 1.2")
    g.send(f"screenshot {args.prefix}_hub_chart_done.png")
    g.send("tap-image IconVisual.png")
    g.send("wait 0.8")
    name = g.dump()["scene"]
    if name not in CHECKS:
        raise Failed(f"the vision tool opened {name}")
    g.send(f"until-scene {name} 2")
    vision_check(g, name, voice, f"{args.prefix}_{'silhouette' if name.endswith('A') else 'fingers'}.png")
    g.send(f"until-scene {HUB} 8")
    g.note("back with both ticks")
    g.send("expect-image Marked.png visible")
    g.send("wait 1.2")
    g.send(f"screenshot {args.prefix}_hub_vision_done.png")
    return "the vision tool opened " + name


if __name__ == "__main__":
    sys.exit(main(play, __doc__))
