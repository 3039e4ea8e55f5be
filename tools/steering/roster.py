"""The road every steered visit begins with: the language choice, the menu's play button, the
roster, and a card picked until its history card tells the wanted complaint. The cards and
their places are read from the dump."""
from driver import Failed, centre, walk
from game_facts import patient_names

WHAT = {1: "mild short sight", 2: "severe short sight", 3: "irritation", 4: "eye discharge", 5: "squint",
        6: "lazy eye"}


def to_roster(g, lang):
    """From the language choice, in the run's language, through the menu's play button to the
    roster with its cards in their row."""
    g.send("until-scene SceneBahasa 10")
    g.send("wait 1.5")
    g.send("tap-image SceneBahasa/" + ("ButtonEnglish.png" if lang == "en" else "ButtonBahasa.png"))
    g.send("until-scene SceneMenu 12")
    g.send("wait 1")
    g.send("tap-image SceneMenu/ButtonPlay1.png")
    g.send("until-scene SceneDaftarPasien 2")
    g.send("wait 2.5")


def cards(tree):
    """The day's cards on the roster, left to right: (patient, centre)."""
    names = patient_names()
    shown = [n for n in walk(tree) if n["shown"] and (n["image"] or "").startswith("SceneDaftarPasien/Patient")
             and n["opacity"] > 0 and n["scale"][0] > 0.9]
    return [(next(i + 1 for i, name in enumerate(names) if name in n["image"]), centre(n))
            for n in sorted(shown, key=lambda n: n["x"])]


def history_card(g):
    """The history card's picture and the complaint it tells."""
    card = [n["image"] for n in walk(g.dump()) if n["shown"] and "Riwayat" in (n["image"] or "")][0]
    return card, int(card.split("Riwayat")[-1].split(".")[0])


def pick(g, complaint, attempts=12, next_card=True):
    """Cards tapped from the left, the next one each time (or the first again, which draws
    another complaint), until the history card says the complaint; back to the roster otherwise.
    The patient's number; g.card is where it was."""
    for attempt in range(attempts):
        row = cards(g.dump())
        if not row:
            raise Failed("no patient card on the roster")
        patient, (x, y) = row[attempt % len(row) if next_card else 0]
        g.send(f"tap {x} {y}")
        g.send("until-scene SceneRiwayatPasien 2")
        g.send("wait 1")
        card, said = history_card(g)
        if said == complaint:
            g.note(f"the card says {WHAT[complaint]}")
            g.card = (x, y)
            g.send(f"expect-image {card} visible")
            return int(card.split("Id")[1].split("Riwayat")[0])
        g.note(f"not {WHAT[complaint]}: back to the roster, the next card")
        g.send("back")
        g.send("until-scene SceneDaftarPasien 1")
        g.send("wait 2.5")
    raise Failed(f"no card said {WHAT[complaint]}")
