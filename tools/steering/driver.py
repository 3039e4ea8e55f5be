"""The one client of the script driver's protocol (`--script -`), for every steering program and
test: the game runs headless in a work folder, each command waits for its `OK N` (a `FAIL` or
`ERROR` raises Failed), `dump` returns the parsed scene tree and `sounds` the effects played since
the last sound check. `main` is the command line the steering programs share."""
import argparse
import json
import os
import shutil
import subprocess
import sys


class Failed(Exception):
    pass


class Game:
    def __init__(self, program, assets, work, flags):
        """The game started in `work` (screenshots land there), its writable folder work/data."""
        self.flags = flags
        self.line = 0
        self.log = []
        self.proc = subprocess.Popen(
            [program, "--headless", "--script", "-", "--data-dir", os.path.join(work, "data"), "--assets", assets,
             *flags],
            cwd=work, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, command):
        """Runs one command; the lines it printed before its OK."""
        self.line += 1
        self.log.append(command)
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        out = []
        while True:
            reply = self.proc.stdout.readline()
            if not reply:
                raise Failed(f"the game ended during '{command}': {''.join(out)[-2000:]}")
            reply = reply.rstrip("\n")
            if reply.startswith("FAIL") or reply.startswith("ERROR"):
                raise Failed(f"{reply}  ({command})")
            if reply == f"OK {self.line}":
                return out
            out.append(reply)

    def dump(self):
        for text in self.send("dump"):
            if text.startswith("{"):
                return json.loads(text)
        raise Failed("no dump")

    def sounds(self):
        """The effects played since the last sound check, in order (the check does not move)."""
        return self.send("sounds")

    def note(self, comment):
        """What the steering does next, in the run's output."""
        print("# " + comment, flush=True)

    def close(self):
        try:
            self.proc.stdin.close()
            self.proc.wait(timeout=30)
        except Exception:
            self.proc.kill()


def walk(tree):
    """Every node of a dump, each marked "shown" when it and all its ancestors are visible."""
    out = []

    def visit(n, shown):
        n["shown"] = shown = shown and n["visible"]
        out.append(n)
        for c in n.get("children") or []:
            visit(c, shown)

    visit(tree["root"], True)
    return out


def nodes(tree):
    """Every node of a dump with whether it shows."""
    return [(n, n["shown"]) for n in walk(tree)]


def centre(node):
    x, y, w, h = node["box"]
    return round(x + w / 2, 1), round(y + h / 2, 1)


def showing(tree, image):
    return [n for n in walk(tree) if n["shown"] and n["image"] == image]


def one(tree, image):
    found = showing(tree, image)
    if not found:
        raise Failed("nothing shows " + image)
    return found[0]


def game_flags(args):
    return ["--screen", args.screen, "--seed", str(args.seed)] + (["--low-device"] if args.low_device else [])


def main(play, describe=None, add_arguments=None, seed=7):
    """The steering programs' command line: PROGRAM ASSETS WORK [--lang en|id] [--screen WxH]
    [--seed N] [--low-device] and the program's own arguments; plays with play(game, args) in a
    fresh WORK (args.prefix names its screenshots, WORK's name by default). Exit 0 when the play
    ends as it must, 1 when it does not."""
    ap = argparse.ArgumentParser(description=describe)
    ap.add_argument("program")
    ap.add_argument("assets")
    ap.add_argument("work")
    ap.add_argument("--lang", choices=["en", "id"], default="en")
    ap.add_argument("--screen", default="1024x768")
    ap.add_argument("--seed", type=int, default=seed)
    ap.add_argument("--low-device", action="store_true")
    ap.add_argument("--prefix", help="the screenshots' names begin with it (default: WORK's name)")
    if add_arguments:
        add_arguments(ap)
    args = ap.parse_args()
    args.program, args.assets, args.work = (os.path.abspath(p) for p in (args.program, args.assets, args.work))
    args.prefix = args.prefix or os.path.basename(args.work)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    g = Game(args.program, args.assets, args.work, game_flags(args))
    try:
        said = play(g, args)
    except (Failed, AssertionError, RuntimeError) as e:
        print("FAIL:", e)
        print("last commands:", *g.log[-8:], sep="\n  ")
        g.close()
        return 1
    g.close()
    print(f"{args.prefix}: {said or 'done'} ({g.line} driver commands)")
    return 0


if __name__ == "__main__":
    sys.exit("driver.py is a library of the steering programs")
