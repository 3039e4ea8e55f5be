#!/usr/bin/env python3
"""The browser build measured in headless Chromium on this machine, against the desktop build.

    python3 bench/web/web_bench.py [--site build/web/site] [--release build/release] [--out DIR]

1. First load (fresh profile, the full set and the low-end set): the bytes the page received
   (the responses' encoded sizes), the bytes the server sent in all (the service worker's
   install fetches its files again), and the time from navigation to the first drawn frame.
2. A load over a slowed network (4 MB/s, 40 ms): a screenshot of the loading bar.
3. Frame times, the game advanced one interval and drawn, back to back (tk_bench_frames in the
   page; bench_host_frames in an Xvfb window for the desktop): the menu, the squint visit's torch
   over the eyes and its result panel with the stars' particles. Both with the engine's software
   renderer (the ratio; the page takes it by itself here, WebGL being emulated without a GPU), and
   the page with SDL's WebGL renderer (each frame read back, so the GPU's work is counted).
"""

import argparse
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
import cdp  # noqa: E402
from serve import SiteServer  # noqa: E402

FRAMES = 240
DESKTOP_SEED, BROWSER_SEED = 7, 124  # the same squint day (the C++ libraries draw differently)


def stops(scripts):
    with open(os.path.join(scripts, "squint_playthrough.script")) as f:
        lines = f.read().splitlines()

    def upto(marker):
        return "\n".join(lines[:next(i for i, line in enumerate(lines) if line.strip() == marker) + 1])
    menu = "\n".join(lines[:next(i for i, line in enumerate(lines) if line.startswith("until-scene SceneMenu")) + 2])
    return {"menu": menu, "squint torch": upto("screenshot squint_torch_lit.png"),
            "squint result": upto("screenshot squint_result.png") + "\nwait 0.5"}


def viewport(page):
    page.call("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=1, mobile=False)


def first_load(site, query):
    server = SiteServer(site)
    browser = cdp.Chromium()
    try:
        page = browser.page()
        page.call("Page.enable")
        page.call("Network.enable")
        viewport(page)
        page.call("Page.navigate", url=server.address + "?" + query)
        page.wait_for("window.tk && tk.events.includes('first-frame')", 120, "the first frame")
        first = page.evaluate("tk.firstFrame")
        page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", 60, "the service worker")
        time.sleep(0.5)
        page.evaluate("1")  # collect the events that arrived meanwhile
        received = sum(e["params"].get("encodedDataLength", 0) for e in page.events
                       if e.get("method") == "Network.loadingFinished")
        served = 0
        for path, status in server.answered:
            local = os.path.join(site, path.split("?")[0].lstrip("/") or "index.html")
            if status == 200 and os.path.isfile(local):
                served += os.path.getsize(local)
        revalidated = sum(1 for _, status in server.answered if status == 304)
        page.close()
        return {"first_frame_ms": round(first), "page_received_bytes": received, "server_sent_bytes": served,
                "answers_200": sum(1 for _, s in server.answered if s == 200), "answers_304": revalidated}
    finally:
        browser.quit()
        server.stop()


def loading_bar(site, out):
    server = SiteServer(site)
    browser = cdp.Chromium()
    try:
        page = browser.page()
        page.call("Page.enable")
        page.call("Network.enable")
        viewport(page)
        page.call("Network.emulateNetworkConditions", offline=False, latency=40, downloadThroughput=4 << 20,
                  uploadThroughput=1 << 20)
        page.call("Page.navigate", url=server.address + "?seed=7")
        time.sleep(2.0)
        path = os.path.join(out, "web_loading_bar.png")
        page.screenshot(path)
        width = page.evaluate("document.getElementById('fill').style.width")
        page.close()
        return path, width
    finally:
        browser.quit()
        server.stop()


def browser_frames(site, scripts, renderer):
    server = SiteServer(site)
    browser = cdp.Chromium()
    results = {}
    try:
        for name, script in stops(scripts).items():
            page = browser.page()
            page.call("Page.enable")
            viewport(page)
            page.call("Storage.clearDataForOrigin", origin=server.address.rstrip("/"), storageTypes="all")
            query = f"test=1&seed={BROWSER_SEED}&renderer={renderer}"
            page.call("Page.navigate", url=server.address + "?" + query)
            page.wait_for("window.tk && tk.events.includes('first-frame')", 120, "the first frame")
            status = page.evaluate("(() => { Module.FS.writeFile('/tmp/b.script', %s); return Module.ccall("
                                   "'tk_run_script', 'number', ['string'], ['/tmp/b.script']); })()" % json.dumps(script))
            if status != 0:
                raise RuntimeError(f"{name}: the script failed in the browser")
            page.evaluate("Module._tk_bench_frames(30)")  # warm
            results[name] = round(page.evaluate(f"Module._tk_bench_frames({FRAMES})"), 3)
            drawn_with = [line for line in page.evaluate("tk.log") if line.startswith("web: drawing with")]
            results["renderer"] = drawn_with[0].split()[-1] if drawn_with else "?"
            page.call("Page.navigate", url="about:blank")
            time.sleep(0.2)
            page.close()
    finally:
        browser.quit()
        server.stop()
    return results


def desktop_frames(release, scripts, cores=None):
    program = os.path.join(release, "bench", "bench_host_frames")
    assets = os.path.join(release, "assets")
    results = {}
    for name, script in stops(scripts).items():
        path = f"/tmp/tk-bench-{name.replace(' ', '_')}.script"
        with open(path, "w") as f:
            f.write(script + "\n")
        pin = ["taskset", "-c", cores] if cores else []
        out = subprocess.run(pin + ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", program, assets, path,
                              str(DESKTOP_SEED), str(FRAMES), "software"],
                             capture_output=True, text=True, env={**os.environ, "LANTERN_QUIET": "1"})
        words = out.stdout.split()
        if out.returncode != 0 or "ms_per_frame" not in words:
            raise RuntimeError(f"{name}: bench_host_frames failed:\n{out.stdout}\n{out.stderr[-2000:]}")
        results[name] = float(words[words.index("ms_per_frame") + 1])
        results["renderer"] = words[words.index("renderer") + 1:]
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web", "site"))
    parser.add_argument("--release", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--scripts", default=os.path.join(ROOT, "tests", "scripts"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "web", "bench"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    report = {}
    for label, query in (("full set", "seed=7&set=full"), ("low-end set", "seed=7&set=low")):
        report["first load, " + label] = first_load(args.site, query)
    report["loading bar"] = loading_bar(args.site, args.out)
    soft = browser_frames(args.site, args.scripts, "software")
    webgl = browser_frames(args.site, args.scripts, "gl")
    desk = desktop_frames(args.release, args.scripts)
    desk_one = desktop_frames(args.release, args.scripts, cores="0")
    report["frame ms, browser software (one thread)"] = soft
    report["frame ms, browser WebGL (here emulated: SwiftShader)"] = webgl
    report["frame ms, desktop software (all cores)"] = desk
    report["frame ms, desktop software (one core)"] = desk_one
    names = list(stops(args.scripts))
    report["ratio browser/desktop, software, all cores"] = {k: round(soft[k] / desk[k], 2) for k in names}
    report["ratio browser/desktop, software, one core"] = {k: round(soft[k] / desk_one[k], 2) for k in names}
    print(json.dumps(report, indent=2))
    with open(os.path.join(args.out, "web_bench.json"), "w") as f:
        json.dump(report, f, indent=2)


if __name__ == "__main__":
    main()
