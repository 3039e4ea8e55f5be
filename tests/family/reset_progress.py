#!/usr/bin/env python3
"""--reset-progress as a parent meets it: progress saved by a real run, then the command with no
terminal (refused unless --yes), on a terminal answered no, Enter and yes, and the next start a
first start again. --help names the file.

  reset_progress.py PROGRAM ASSETS WORK
"""
import os
import pty
import shutil
import subprocess
import sys


def fail(why):
    print("FAIL:", why)
    sys.exit(1)


def on_terminal(argv, answer):
    """Runs argv with a pseudo-terminal as standard input and output, typing answer at the prompt."""
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(argv[0], argv)
    out = b""
    typed = False
    while True:
        try:
            chunk = os.read(fd, 1024)
        except OSError:
            break
        if not chunk:
            break
        out += chunk
        if not typed and b"[y/N]" in out:
            os.write(fd, answer.encode() + b"\n")
            typed = True
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status), out.decode(errors="replace")


def main():
    program, assets, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    data = os.path.join(work, "data")
    store = os.path.join(data, "store.dat")
    base = [program, "--data-dir", data]

    def play(script, *flags):
        path = os.path.join(work, "run.script")
        with open(path, "w") as f:
            f.write(script)
        run = subprocess.run(base + ["--assets", assets, "--headless", "--script", path, *flags],
                             capture_output=True, text=True)
        if run.returncode != 0:
            fail("the game run failed:\n" + run.stdout + run.stderr)

    shown = subprocess.run(base + ["--help"], capture_output=True, text=True).stdout
    if store not in shown:
        fail("--help does not name " + store)

    play("until-scene SceneLoading 12\nexpect-int LANGUAGE 0\n", "--lang", "id")
    if not os.path.exists(store):
        fail("the run saved nothing")

    cases = [  # (how it is asked, answer, exit status, store kept)
        ("no terminal", None, 1, True),
        ("answer n", "n", 0, True),
        ("answer Enter", "", 0, True),
        ("answer yes", "yes", 0, False),
    ]
    for what, answer, status, kept in cases:
        if not os.path.exists(store):
            play("until-scene SceneLoading 12\n", "--lang", "id")
        if answer is None:
            run = subprocess.run(base + ["--reset-progress"], stdin=subprocess.DEVNULL, capture_output=True, text=True)
            code, out = run.returncode, run.stdout + run.stderr
        else:
            code, out = on_terminal(base + ["--reset-progress"], answer)
        if code != status or os.path.exists(store) != kept:
            fail("%s: exit %d, store %s\n%s" % (what, code, "kept" if os.path.exists(store) else "gone", out))

    play("until-scene SceneLoading 12\n", "--lang", "id")
    run = subprocess.run(base + ["--reset-progress", "--yes"], stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if run.returncode != 0 or os.path.exists(store):
        fail("--yes without a terminal did not clear: " + run.stdout)
    # Cleared: the next start asks for the language again, as the very first one did.
    play("until-scene SceneBahasa 12\n")

    bad = subprocess.run(base + ["--yes"], capture_output=True, text=True)
    if bad.returncode != 2:
        fail("--yes alone was accepted")
    print("reset-progress: refused without a terminal, kept on no, cleared on yes")


if __name__ == "__main__":
    main()
