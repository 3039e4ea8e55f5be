"""Facts the steering needs that only the game's sources hold, read from them so that a change
there needs no change here: the patients' names, each complaint's main scene (the treatment
registry's rows), and constants of the game's own headers."""
import functools
import os
import re

GAME = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game")


def source(path):
    with open(os.path.join(GAME, path)) as f:
        return re.sub(r"//[^\n]*", "", f.read())


def numbers(path, name):
    """The numbers of `name{...}` or `name = ...;` in a game source (braces flattened)."""
    text = source(path)
    m = re.search(r"\b" + re.escape(name) + r"\s*(?:=\s*)?\{(.*?)\};", text, re.S) or \
        re.search(r"\b" + re.escape(name) + r"\s*=\s*([^;]*);", text)
    if not m:
        raise LookupError(f"{name} not found in game/{path}")
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", m.group(1))]


@functools.cache
def patient_names():
    """The patients in number order (patient p is names[p - 1])."""
    m = re.search(r"kNames\[kPatients\]\s*=\s*\{([^}]*)\}", source("core/CustomVar.h"))
    return re.findall(r'"([^"]+)"', m.group(1))


@functools.cache
def main_scenes():
    """Complaint number -> the scene its treatment opens on (the registry's rows are in complaint
    order, which the registry asserts)."""
    text = source("scenes/TreatmentRegistry.cpp")
    rows = text[text.index("kMainScenes{{"):text.index("}};", text.index("kMainScenes{{"))]
    return {i + 1: name for i, name in enumerate(re.findall(r'Treatment::\w+,\s*"(\w+)"', rows))}


def rect_centre(path, name):
    """The centre of a Rect constant {x, y, w, h}."""
    x, y, w, h = numbers(path, name)
    return x + w / 2, y + h / 2


@functools.cache
def sub_test_rows():
    """Destination -> the scenes of its sub-test rows, by pick (the registry's kSubTests)."""
    text = source("scenes/TreatmentRegistry.cpp")
    rows = text[text.index("kSubTests[]"):text.index("};", text.index("kSubTests[]"))]
    out = {}
    for dest, pick, name in re.findall(r'\{Destination::(\w+),\s*(\d+),\s*Treatment::\w+,\s*"(\w+)"', rows):
        out.setdefault(dest, {})[int(pick)] = name
    return {d: [p[k] for k in sorted(p)] for d, p in out.items()}


def sub_tests(destination):
    return sub_test_rows()[destination]
