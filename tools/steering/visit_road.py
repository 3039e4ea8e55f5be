#!/usr/bin/env python3
"""A whole short-sight visit played as a child plays it, steering the game live: to the
examination of the first card that tells the complaint (as mild_road.py goes), then its five
tools in an order shuffled by the seed or given by --order, then the result panel, the three
stars, the patient done and greyed on the roster.

Mild short sight: the chart and the vision check (as mild_road.py plays them), the colour test (as
colour_road.py does). Severe short sight: the torch over each eye until both pupils are normal,
the eye-muscle test and the acuity test. Both: the lens fitting (lenses tried from the first on,
so a wrong lens blurs the card before the right one; the run insists on one wrong try) and the
frame choice (the list scrolled, a frame touched and kept). The lens that corrects an eye is only
seen through the card: after a drop the card is looked at (dump) and the next lens tried while
it is blurred.

usage: visit_road.py PROGRAM ASSETS WORK [--lang en|id] [--screen WxH] [--seed N] [--low-device]
                     [--complaint mild|severe] [--order TOOL,TOOL,...]
"""
import random
import re
import sys

import eye_muscle as muscle_test
from colour_road import MATCHING, PLATES, matching, plates
from driver import Failed, centre, main, nodes, showing
from game_facts import main_scenes, numbers, rect_centre, sub_tests
from mild_road import CHECKS, HUB, eye, to_hub, vision_check

SEVERE = main_scenes()[2]
MUSCLE, ACUITY = sub_tests("EyeMuscle")[0], sub_tests("Acuity")[0]
LENS, FRAME = sub_tests("LensFitting")[0], sub_tests("FrameChoice")[0]
# By complaint: its number, its examination and its five tools in panel order.
VISITS = {"mild": (1, HUB, ["chart", "vision", "colour", "lens", "frame"]),
          "severe": (2, SEVERE, ["torch", "muscle", "acuity", "lens", "frame"])}
ICONS = {"chart": "IconAlatSnelen.png", "vision": "IconVisual.png", "colour": "IconWarna.png",
         "lens": "IconLensa.png", "frame": "IconFrame.png", "torch": "IconSenter.png",
         "muscle": "IconTesOtotMata.png", "acuity": "IconTesPenglihatan.png"}
# The acuity test: its bar, knob and picture, the band its pictures are taken in, and where a knob
# stands from its bar's centre to be in the middle of it (its value runs from 0 at one end of the
# travel to 1 at the other).
ACUITY_BAR = "SceneRabunBerat4TesKetajamanMata/BarButton2.png"
ACUITY_KNOB = "ButtonNavigator1.png"
ACUITY_PICTURE = "SceneRabunBerat4TesKetajamanMata/ObjekTesOtotMata2.png"
ACUITY_HEADER = "scenes/treatments/severe/SceneRabunBerat4TesKetajamanMata.h"
ACUITY_LO, ACUITY_HI = numbers(ACUITY_HEADER, "kBandLow")[0], numbers(ACUITY_HEADER, "kBandHigh")[0]
ACUITY_HALF = numbers(ACUITY_HEADER, "kHalfTravel")[0]
ACUITY_IN_BAND = round((ACUITY_LO + ACUITY_HI) / 2 * 2 * ACUITY_HALF - ACUITY_HALF, 1)
EYE = re.compile(r"SceneChara/Mata\d[A-Za-z]+[AB]\.png$")
# The light square's centre from the finger that holds the torch.
LIGHT_FROM_FINGER = rect_centre("scenes/treatments/shared/Torch.h", "kLightFromTouch")


def card(tree):
    return [n["image"] for n, s in nodes(tree) if s and "KartuTes" in (n["image"] or "")][0]


def panel_lens(tree, k):
    """Lens k on the side panel: the sprite of that picture carrying its badge."""
    for n, s in nodes(tree):
        if n["image"] == f"Lensa{k}.png" and any((c["image"] or "").startswith("NilaiLensa") for c in n.get("children") or []):
            return n
    raise Failed(f"no lens {k} on the panel")


def holes(tree):
    rings = sorted((n for n, _ in nodes(tree) if n["image"] == "LensaRing.png"), key=lambda n: n["x"])
    return [centre(r) for r in rings]


def lens_fitting(g, prefix):
    g.send("wait 1.8")
    wrong = 0
    for e in (0, 1):
        for k in range(1, 6):
            tree = g.dump()
            x, y = centre(panel_lens(tree, k))
            hx, hy = holes(tree)[e]
            g.note(f"eye {e + 1}: lens {k} into its hole")
            g.send(f"drag {x} {y} {hx} {hy} 0.5")
            g.send("expect-sound sfx/lensa")
            g.send("wait 0.9")
            if e == 0 and k == 1:
                g.send(f"screenshot {prefix}_lens_flicker.png")
            g.send("wait 0.6")
            seen = card(g.dump())
            if not seen.endswith("KartuTes1.png"):
                wrong += 1
                if wrong == 1:
                    g.send(f"screenshot {prefix}_lens_blurred.png")
                continue
            g.note("the card sharp: the right lens")
            if e == 0:
                g.send(f"screenshot {prefix}_lens_sharp.png")
                g.send("wait 3.2")  # the card across, the lenses on the right side
            break
        else:
            raise Failed(f"no lens corrected eye {e + 1}")
    if wrong == 0:
        raise Failed("the first lens was right for both eyes: choose another seed")
    g.send("wait 2.2")  # the ending: the card drops, the frame rises, the panel leaves
    g.send("expect-sound sfx/done_effect1")


def frame_choice(g, prefix):
    g.send("wait 0.8")
    tree = g.dump()
    icons = [n for n, s in nodes(tree) if s and "IconKacaMata" in (n["image"] or "")]
    x, top = centre(max(icons, key=lambda n: n["y"]))
    g.note("the list scrolled up by a drag, no frame chosen by it")
    g.send(f"drag {x} {top} {x} {top - 200} 0.4")
    g.send("wait 1.5")
    g.send("expect-image ButtonClose1.png hidden")
    tree = g.dump()
    icons = sorted((n for n, s in nodes(tree) if s and "IconKacaMata" in (n["image"] or "")), key=lambda n: -n["y"])
    pick = icons[1]
    n = int(pick["image"].split("IconKacaMata")[1].split(".")[0])
    g.note(f"frame {n} touched: on the face")
    ix, iy = centre(pick)
    g.send(f"tap {ix} {iy}")
    g.send("expect-sound sfx/button")
    g.send(f"expect-image SceneRabunBerat6PilihFrame/FrameKacaMata{n}.png visible")
    g.send(f"screenshot {prefix}_frame_chosen.png")
    g.send("tap-image ButtonClose1.png")
    g.send("expect-sound sfx/touch")
    return n


def pupil_check(g, prefix):
    """The torch picked up, held over each eye in turn until its pupil is normal, put back."""
    tree = g.dump()
    tx, ty = centre(showing(tree, "IconSenter.png")[0])
    eyes = sorted(centre(n) for n, s in nodes(tree) if s and EYE.match(n["image"] or ""))
    assert len(eyes) == 2, eyes
    g.note("the torch over each eye until its pupil is normal")
    g.send(f"down {tx} {ty}")
    g.send("expect-sound sfx/drag")
    for k, (ex, ey) in enumerate(eyes):
        fx, fy = round(ex - LIGHT_FROM_FINGER[0], 1), round(ey - LIGHT_FROM_FINGER[1], 1)
        g.send(f"move {fx} {fy}")
        g.send("expect-image AlatSenter.png visible")
        g.send("wait 1.8")
        g.send("expect-sound sfx/done_effect1")
        if k == 0:
            g.send(f"screenshot {prefix}_torch.png")
    g.send(f"up {fx} {fy}")
    g.send("expect-image IconSenter.png visible")


def eye_muscle(g, prefix):
    muscle_test.play(g, prefix)


def acuity_sides(tree):
    """The (bar, knob) centres of the acuity test, left side first."""
    bars = sorted(centre(n) for n, s in nodes(tree) if s and n["image"] == ACUITY_BAR)
    knobs = sorted(centre(n) for n, s in nodes(tree) if s and n["image"] == ACUITY_KNOB)
    assert len(bars) == 2 and len(knobs) == 2, (bars, knobs)
    return list(zip(bars, knobs))


def acuity_scales(tree):
    """The two pictures' scales, left first."""
    pictures = sorted((n for n, s in nodes(tree) if s and n["image"] == ACUITY_PICTURE), key=lambda n: n["x"])
    return [p["scale"][0] for p in pictures]


def acuity(g, prefix):
    """Each knob carried along its bar until its picture is in the narrow band, then let go: the
    left one first too far right (its picture too big, not taken), then back into the band."""
    g.send("wait 0.3")
    (lbar, lknob), (rbar, rknob) = acuity_sides(g.dump())
    g.note("the left knob too far right: the picture too big, its marker stays white")
    g.send(f"drag {lknob[0]} {lknob[1]} {round(lbar[0] + 60, 1)} {lknob[1]} 0.4")
    g.send("wait 0.3")
    if ACUITY_LO < acuity_scales(g.dump())[0] < ACUITY_HI:
        raise Failed("the too-big picture is in the band")
    (_, lknob), _ = acuity_sides(g.dump())
    g.note("back into the band: its marker turns green")
    g.send(f"drag {lknob[0]} {lknob[1]} {round(lbar[0] + ACUITY_IN_BAND, 1)} {lknob[1]} 0.5")
    g.send("expect-sound sfx/done_effect1")
    g.send("wait 0.5")  # the sparkle gone
    g.send(f"screenshot {prefix}_acuity_one_green.png")
    g.note("the right knob into the band: the test is done")
    g.send(f"drag {rknob[0]} {rknob[1]} {round(rbar[0] + ACUITY_IN_BAND, 1)} {rknob[1]} 0.5")
    g.send("expect-sound sfx/done_effect2")


def run_tool(g, tool, voice, prefix):
    g.note(f"the {tool} tool")
    if tool == "torch":
        pupil_check(g, prefix)
        return "the pupil check"
    g.send(f"tap-image {ICONS[tool]}")
    g.send("wait 0.8")
    name = g.dump()["scene"]
    g.send(f"until-scene {name} 2")
    if tool == "chart":
        g.send("wait 0.6")
        eye(g, voice, True, f"{prefix}_chart.png")
        eye(g, voice, False, None)
        g.send("expect-sound sfx/done_effect2")
    elif tool == "vision":
        assert name in CHECKS, name
        vision_check(g, name, voice, f"{prefix}_vision.png")
    elif tool == "colour":
        assert name in (PLATES, MATCHING), name
        plates(g, voice, prefix) if name == PLATES else matching(g, prefix)
    elif tool == "muscle":
        assert name == MUSCLE, name
        eye_muscle(g, prefix)
    elif tool == "acuity":
        assert name == ACUITY, name
        acuity(g, prefix)
    elif tool == "lens":
        assert name == LENS, name
        lens_fitting(g, prefix)
    else:
        assert name == FRAME, name
        frame_choice(g, prefix)
    return name


def examine(g, args, hub, order):
    """The tools in that order from the examination, back on it after each; what each opened."""
    opened = []
    for i, tool in enumerate(order):
        opened.append(run_tool(g, tool, args.lang, args.prefix))
        if tool != "torch":
            g.send(f"until-scene {hub} 8")
        if i < len(order) - 1:
            g.send("wait 1.2")
            if tool == "frame":
                g.send(f"screenshot {args.prefix}_hub_wearing.png")
    return opened


def result_to_roster(g, args, patient, xp, shot):
    """The result panel and its stars, the patient done, its Home button to the roster."""
    g.send("expect-image PanelExit.png visible")
    if shot:
        g.send(f"screenshot {shot}")
    g.send("wait 4")
    g.send(f"expect-int UserXP {xp}")
    g.send(f"expect-int done{patient - 1} 1")
    x, y = centre(showing(g.dump(), "ButtonHome1.png")[-1])  # the panel's, over the frame's
    g.send(f"tap {x} {y}")
    g.send("until-scene SceneDaftarPasien 1")
    g.send("wait 2.5")


def play(g, args):
    complaint, hub, tools = VISITS[args.complaint]
    order = args.order.split(",") if args.order else tools[:]
    if not args.order:
        random.Random(args.seed).shuffle(order)
    assert sorted(order) == sorted(tools), order
    patient = to_hub(g, args, complaint)
    g.send("expect-image Marked.png hidden")
    g.send(f"screenshot {args.prefix}_hub.png")
    opened = examine(g, args, hub, order)
    g.note("every step done and a frame worn: the result panel and its stars")
    g.send("wait 0.45")
    g.send(f"screenshot {args.prefix}_result_wearing.png")
    g.send("wait 2.05")
    result_to_roster(g, args, patient, 3, f"{args.prefix}_result.png")
    g.send(f"expect-int done{patient - 1} 1")
    g.send(f"screenshot {args.prefix}_roster_after.png")
    g.note("the patient's card is grey and takes no touch")
    g.send(f"tap {g.card[0]} {g.card[1]}")
    g.send("wait 1")
    g.send("expect-scene SceneDaftarPasien")
    return " → ".join(order) + " (" + ", ".join(opened) + ")"


def arguments(ap):
    ap.add_argument("--complaint", choices=["mild", "severe"], default="mild")
    ap.add_argument("--order", help="the visit's tools, comma-separated, instead of the seed's shuffle")


if __name__ == "__main__":
    sys.exit(main(play, __doc__, arguments))
