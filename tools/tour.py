#!/usr/bin/env python3
"""The picture tour of the README: plays a short road through the headless game and writes a
screenshot of every kind of screen into OUTDIR: the start, the menu, the parents' menu, the
roster, the history card, each treatment at its most telling moment and a result. The front
road is steered here; the treatments are the suite's own playthroughs, run with their screenshots,
of which the tour keeps one each. Pictures are drawn at the small screen size (512 px wide).

usage: tour.py PROGRAM ASSETS OUTDIR [--work DIR] [--screen WxH]
"""
import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SCRIPTS = os.path.join(ROOT, "tests", "scripts")
sys.path.insert(0, os.path.join(HERE, "steering"))
from driver import Game  # noqa: E402
from roster import cards  # noqa: E402

# The treatments: (picture, how it is played, the playthrough's screenshot that is kept).
# "script" runs a driver script of the suite; "steer" one of its steered playthroughs
# (tools/steering/, with the suite's flags).
MILD_VISIT = "visit_road.py --complaint mild --seed 4 --order lens,frame,chart,colour,vision --prefix mild_visit_en_43"
TREATMENTS = [
    ("treatment_mild.png", ("steer", MILD_VISIT), "mild_visit_en_43_lens_sharp.png"),
    ("treatment_severe.png", ("steer", "eye_muscle.py --seed 3 --prefix severe_eye_muscle_en_43"),
     "severe_eye_muscle_en_43_muscle_drag.png"),
    ("treatment_irritation.png", ("steer", "irritation_visit.py --seed 16 --shots ."),
     "irritation_en_{screen}_rubbing.png"),
    ("treatment_discharge.png", ("steer", "discharge_visit.py --shots ."), "discharge_en_{screen}_laser_aiming.png"),
    ("treatment_squint.png", ("script", "squint_playthrough.script"), "squint_torch_lit.png"),
    ("treatment_lazyeye.png", ("script", "lazyeye_playthrough.script"), "lazyeye_game_mid.png"),
]
RESULT = ("result.png", "squint_playthrough.script", "squint_result.png")


def front_road(program, assets, out, work, screen):
    """Start, menu, parents' menu, roster and history card, in English on a first start."""
    front = os.path.join(work, "front")
    os.makedirs(front)
    g = Game(program, assets, front, ["--screen", screen, "--seed", "4", "--lang", "en"])

    def shot(name):
        g.send("screenshot " + os.path.join(out, name))

    g.send("until-scene SceneLoading 12")
    g.send("wait 5.9")
    shot("01_start.png")
    g.send("until-scene SceneMenu 6")
    g.send("wait 2.5")
    shot("02_menu.png")
    g.send("tap-image SceneMenu/ButtonForParents1.png")
    g.send("until-scene SceneKhususOrangTua 1")
    g.send("wait 1.2")
    shot("03_parents.png")
    g.send("back")
    g.send("until-scene SceneMenu 2")
    g.send("wait 2")
    g.send("tap-image SceneMenu/ButtonPlay1.png")
    g.send("until-scene SceneDaftarPasien 2")
    g.send("wait 3")
    shot("04_roster.png")
    tree = g.dump()
    row = cards(tree)
    if not row:
        raise RuntimeError("no patient card on the roster")
    x, y = row[0][1]
    g.send("tap %.1f %.1f" % (x, y))
    g.send("until-scene SceneRiwayatPasien 2")
    g.send("wait 1.5")
    shot("05_history.png")
    g.close()


def without_screen(flags):
    """A script's flags with its --screen taken out (the tour chooses the size)."""
    kept, skip = [], False
    for f in flags:
        if skip:
            skip = False
        elif f == "--screen":
            skip = True
        else:
            kept.append(f)
    return kept


def run_script(program, assets, name, work, screen):
    path = os.path.join(SCRIPTS, name)
    flags = []
    with open(path) as f:
        for line in f:
            if line.startswith("# flags:"):
                flags = line[len("# flags:"):].split()
    os.makedirs(work, exist_ok=True)
    cmd = [program, "--headless", "--script", path, "--data-dir", os.path.join(work, "data"), "--assets", assets,
           *without_screen(flags), "--screen", screen]
    run = subprocess.run(cmd, cwd=work, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("%s failed:\n%s" % (name, (run.stdout + run.stderr)[-2000:]))


def run_steered(program, assets, line, work, screen):
    name, *flags = line.split()
    flags = [os.path.join(work, f) if f == "." else f for f in flags]  # --shots . : the work folder
    cmd = [sys.executable, os.path.join(HERE, "steering", name), program, assets, work, "--lang", "en",
           "--screen", screen, *flags]
    run = subprocess.run(cmd, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("%s failed:\n%s" % (name, (run.stdout + run.stderr)[-2000:]))


def keep(work, shot, out, picture):
    source = os.path.join(work, shot)
    if not os.path.exists(source):
        raise RuntimeError("the playthrough wrote no " + shot)
    shutil.copyfile(source, os.path.join(out, picture))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("assets")
    ap.add_argument("out")
    ap.add_argument("--work", help="scratch folder (default: OUTDIR/.work, removed afterwards)")
    ap.add_argument("--screen", default="512x384")
    args = ap.parse_args()
    args.program, args.assets = os.path.abspath(args.program), os.path.abspath(args.assets)
    out = os.path.abspath(args.out)
    work = os.path.abspath(args.work or os.path.join(out, ".work"))
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(out, exist_ok=True)
    os.makedirs(work)
    tag = args.screen.replace("x", "_")
    try:
        front_road(args.program, args.assets, out, work, args.screen)
        played = {}
        for picture, (kind, name), shot in TREATMENTS:
            run_dir = os.path.join(work, os.path.splitext(name.split()[0])[0])
            if name not in played:
                (run_script if kind == "script" else run_steered)(args.program, args.assets, name, run_dir, args.screen)
                played[name] = run_dir
            keep(played[name], shot.format(screen=tag), out, picture)
        picture, name, shot = RESULT
        keep(played[name], shot, out, picture)
    except RuntimeError as e:
        print("tour: FAIL:", e)
        return 1
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    print("tour: %d pictures in %s" % (len([f for f in os.listdir(out) if f.endswith(".png")]), out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
