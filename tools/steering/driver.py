"""Steers the headless game through `--script -`: each command waits for its OK, `dump` returns the
parsed scene tree, and every command but the look-ups is kept for the script being written."""
import json
import subprocess


class Game:
    def __init__(self, program, assets, data_dir, flags):
        self.flags = flags
        self.proc = subprocess.Popen(
            [program, "--headless", "--script", "-", "--data-dir", data_dir, "--assets", assets, *flags],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.kept = []

    def send(self, line, keep=True):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        out = []
        while True:
            text = self.proc.stdout.readline()
            if not text:
                raise RuntimeError(f"game ended at '{line}': {''.join(out)}")
            if text.startswith("OK "):
                break
            if text.startswith("FAIL") or text.startswith("ERROR"):
                raise RuntimeError(f"'{line}': {text.strip()}")
            out.append(text)
        if keep:
            self.kept.append(line)
        return "".join(out)

    def note(self, comment):
        self.kept.append("# " + comment)

    def dump(self):
        return json.loads(self.send("dump", keep=False))

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=30)


def nodes(tree):
    """Every node of a dump with whether it and all its ancestors are visible."""
    out = []

    def walk(n, shown):
        shown = shown and n["visible"]
        out.append((n, shown))
        for c in n.get("children") or []:
            walk(c, shown)

    walk(tree["root"], True)
    return out


def centre(node):
    x, y, w, h = node["box"]
    return round(x + w / 2, 1), round(y + h / 2, 1)


def showing(tree, image):
    return [n for n, shown in nodes(tree) if shown and n["image"] == image]
