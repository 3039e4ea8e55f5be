#!/usr/bin/env python3
"""Writes a driver script of the mild short-sight road as a child plays it, by steering the game:
the roster's first card until the history card says mild short sight (back to the roster and the
next card otherwise), the chart tool, the cover over one eye and six letters, the other eye and
six more, the vision tool and six right answers of whichever check opens.

The script it writes holds only what a child does and what must then be seen and heard: the
letter the voice names (expect-sound) and the touch on it. Finding the named letter takes a few
look-ups (dump, and a touch to learn which letter answers) that the script leaves out; touches
on other letters change nothing, so the written script replays the same questions. The script
is run once more from the file to check it before it is written.

usage: mild_road.py PROGRAM ASSETS OUT.script --seed N --screen WxH --language en|id [--want A|B] [--low-device]
"""
import argparse
import os
import subprocess
import sys
import tempfile

from driver import Game, centre, nodes, showing

CHART = "SceneRabunRingan2KartuSnelen"
HUB = "SceneRabunRingan1HalamanUtama"
CHECKS = {"SceneRabunRingan3PeriksaVisualA": ("TanganMode", "SilhoutteMode"),
          "SceneRabunRingan3PeriksaVisualB": ("TanganAngka", "AngkaTangan")}
ROSTER_SLOTS = [(227, 305), (505, 305), (797, 305)]
ROW_SCALES = (0.6, 0.45, 0.3)


def margin_of(screen):
    w, h = (int(v) for v in screen.split("x"))
    return (w * 768 / h - 1024) / 2


def letters(tree):
    """The chart's ten letter sprites in list order (nine chart letters, then the big one)."""
    return [n for n, _ in nodes(tree) if (n["image"] or "").startswith(CHART + "/Huruf")]


def number(image, prefix):
    return int(image.split(prefix)[1].split(".")[0])


def answer_letter(g, voice, shot=None):
    tree = g.dump()
    chart = letters(tree)[:9]
    asked = [n for n in chart if any(abs(n["scale"][0] - s) < 0.01 for s in ROW_SCALES)]
    if shot:
        g.send(f"screenshot {shot}")
    for n in asked:
        x, y = centre(n)
        g.send(f"tap {x} {y}", keep=False)
        big = letters(g.dump())[9]
        if big["scale"][0] > 0:
            k = number(n["image"], "Huruf")
            # Checked by the run of the written script: here the touch came before the look.
            g.kept += [f"expect-sound sfx/voices_{voice}/huruf_{k}", f"tap {x} {y}", "expect-sound sfx/done_effect1"]
            return
    raise RuntimeError(f"no letter answered among {[n['image'] for n in asked]}")


def eye(g, voice, first, shot):
    cover = showing(g.dump(), CHART + "/TutupMata.png")[0]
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


COMPLAINTS = {1: "mild short sight", 2: "severe short sight"}


def to_roster(g, args):
    """From the language choice, in the run's language, through the menu's play button to the
    roster with its cards in their row."""
    g.send("until-scene SceneBahasa 10")
    g.send("wait 1.5")
    g.send("tap-image SceneBahasa/" + ("ButtonEnglish.png" if args.language == "en" else "ButtonBahasa.png"))
    g.send("until-scene SceneMenu 12")
    g.send("wait 1")
    g.send("tap-image SceneMenu/ButtonPlay1.png")
    g.send("until-scene SceneDaftarPasien 2")
    g.send("wait 2.5")


def to_hub(g, args, complaint=1, hub=HUB):
    """From the language choice to the examination of the first card that tells the complaint
    (1 mild, 2 severe short sight), its opening line heard; the patient's number."""
    m = margin_of(args.screen)
    voice = args.language
    to_roster(g, args)
    for attempt in range(12):
        x, y = ROSTER_SLOTS[attempt % 3]
        g.send(f"tap {round(x + m, 1)} {y}")
        g.send("until-scene SceneRiwayatPasien 2")
        g.send("wait 1", keep=False)
        card = [n["image"] for n, s in nodes(g.dump()) if "Riwayat" in (n["image"] or "") and s][0]
        if card.endswith(f"Riwayat{complaint}.png"):
            g.note(f"the card says {COMPLAINTS[complaint]}")
            g.card = (round(x + m, 1), y)
            g.send(f"expect-image {card} visible")
            patient = int(card.split("Id")[1].split("Riwayat")[0])
            break
        g.note(f"not {COMPLAINTS[complaint]}: back to the roster, the next card")
        g.kept.append("wait 1")
        g.send("back")
        g.send("until-scene SceneDaftarPasien 1")
        g.send("wait 2.5")
    else:
        raise RuntimeError(f"no card said {COMPLAINTS[complaint]}")
    g.send(f"until-scene {hub} 8")
    line = "help" if voice == "id" else "mengobati_her" if patient % 2 == 0 else "mengobati_his"
    g.send(f"expect-sound sfx/voices_{voice}/{line}")
    g.send("wait 4.2")
    return patient


def play(args, data_dir):
    voice = args.language
    g = Game(args.program, args.assets, data_dir, program_flags(args))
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
    g.send("wait 0.8", keep=False)
    name = g.dump()["scene"]
    if name not in CHECKS:
        raise RuntimeError(f"the vision tool opened {name}")
    if args.want and not name.endswith(args.want):
        g.close()
        return None, name
    g.send(f"until-scene {name} 2")
    vision_check(g, name, voice, f"{args.prefix}_{'silhouette' if name.endswith('A') else 'fingers'}.png")
    g.send(f"until-scene {HUB} 8")
    g.note("back with both ticks")
    g.send("expect-image Marked.png visible")
    g.send("wait 1.2")
    g.send(f"screenshot {args.prefix}_hub_vision_done.png")
    g.close()
    return g.kept, name


def program_flags(args):
    return ["--screen", args.screen, "--seed", str(args.seed)] + (["--low-device"] if args.low_device else [])


def road_main(play, describe):
    """The command line both road writers share: steer with play(args, data_dir), head the script
    with the flags and describe(args, name, language, device), check it by a run, write it."""
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("assets")
    ap.add_argument("out")
    ap.add_argument("--seed", type=int, required=True)
    ap.add_argument("--screen", default="1024x768")
    ap.add_argument("--language", choices=["en", "id"], default="en")
    ap.add_argument("--want", choices=["A", "B"])
    ap.add_argument("--low-device", action="store_true")
    ap.add_argument("--complaint", choices=["mild", "severe"], default="mild")
    ap.add_argument("--order", help="the visit's tools, comma-separated, instead of the seed's shuffle")
    args = ap.parse_args()
    args.prefix = os.path.splitext(os.path.basename(args.out))[0]
    with tempfile.TemporaryDirectory() as d:
        kept, name = play(args, os.path.join(d, "data"))
    if kept is None:
        print(f"seed {args.seed} opens {name}, not {args.want}")
        return 3
    flags = "# flags: " + " ".join(program_flags(args))
    lang = "English" if args.language == "en" else "Indonesian"
    device = ", half-resolution art" if args.low_device else ""
    text = "\n".join([flags] + describe(args, name, lang, device) + kept) + "\n"
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "check.script")
        with open(path, "w") as f:
            f.write(text)
        run = subprocess.run([args.program, "--headless", "--script", path, "--data-dir", os.path.join(d, "data"),
                              "--assets", args.assets, *program_flags(args)],
                             cwd=d, capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout[-2000:])
            return 1
    with open(args.out, "w") as f:
        f.write(text)
    print(f"{args.out}: {name}")
    return 0


def describe(args, name, lang, device):
    return [f"# The mild short-sight road in {lang} on {args.screen}{device}, written by tools/steering/mild_road.py:",
            "# the first card that says mild short sight, the chart (the cover over each eye, six letters each,",
            f"# each the one the voice names), then the vision tool, which opens {name} here, six right answers."]


if __name__ == "__main__":
    sys.exit(road_main(play, describe))
