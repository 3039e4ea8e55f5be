#!/usr/bin/env python3
"""Browser tests of the web build in Debian's headless Chromium, over the DevTools protocol.

    python3 tests/web/browser_test.py --site build/web/site --scripts tests/scripts --out DIR GROUP

A page opened with ?test=1 advances the game only through the script driver inside it
(tk_run_script), on the virtual clock, so the desktop's driver scripts run unchanged; taps that
must prove the browser's input are real mouse or touch events of the browser at the canvas point
of the node. The groups (each with a fresh profile and its own server):

  start     the language choice, a mouse tap on English reaching the menu, the background on the
            tab hidden (music paused, frames stopped) and the foreground when shown, the
            browser's back button as the back key, a touch tap on the play button
  visit     a whole squint visit to three stars, a reload keeping the stars, the day's patients
            and the language, and a load with the server stopped starting from the service
            worker's cache
  audio     a normal page: the audio context waits for the first tap and runs after it
  savefail  a sync the browser refuses shows the failed-save notice
  lowend    the low-end asset set (?set=low) starts to the language choice
  promo     the cross-promotion feed and pictures by the browser's fetch (the caps and the .part
            rule), the menu's promotion, its impressions on the server
Screenshots of the browser go to DIR as <group>_<step>.png.
"""

import argparse
import json
import os
import struct
import sys
import time
import urllib.error
import urllib.parse
import urllib.request
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import cdp  # noqa: E402
from serve import SiteServer  # noqa: E402

LOAD_SECONDS = 120
BROWSER_SQUINT_SEED = 124


class Failure(Exception):
    pass


class Game:
    """One page of the game in one browser profile."""

    def __init__(self, browser, server, out, group):
        self.browser = browser
        self.server = server
        self.page = browser.page()
        self.page.call("Page.enable")
        self.page.call("Runtime.enable")
        # The page's viewport is the screen of the desktop scripts (1024 x 768, 4:3).
        self.page.call("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=1, mobile=False)
        self.out = out
        self.group = group

    def open(self, query="test=1&seed=7", reload=False):
        self.page.evaluate("window.tk = undefined")  # so the old page is not taken for the new one
        if reload:
            self.page.call("Page.reload", ignoreCache=False)
        else:
            self.page.call("Page.navigate", url=self.server.address + ("?" + query if query else ""))
        state = self.page.wait_for("window.tk && (tk.events.includes('failed') ? 'failed' : "
                                   "tk.events.includes('first-frame') && 'started')", LOAD_SECONDS, "the game's first frame")
        if state == "failed":
            raise Failure("the game did not start: " + "\n".join(self.page.evaluate("tk.log")[-20:]))

    def script(self, text, expect_status=0):
        """Runs driver commands in the page; fails on a status other than expected."""
        before = self.page.evaluate("tk.log.length")
        status = self.page.evaluate(
            "(() => { Module.FS.writeFile('/tmp/run.script', %s); "
            "return Module.ccall('tk_run_script', 'number', ['string'], ['/tmp/run.script']); })()" % json.dumps(text))
        output = self.page.evaluate("tk.log.slice(%d)" % before)
        if expect_status is not None and status != expect_status:
            raise Failure("script ended with %s (wanted %s):\n%s\n--- output:\n%s" %
                          (status, expect_status, text, "\n".join(output[-30:])))
        return status if expect_status is None else output

    def settle_network(self, seconds=30):
        """net-settle again and again: the page's one thread lets the network in between."""
        end = time.monotonic() + seconds
        while self.script("net-settle", expect_status=None) != 0:
            if time.monotonic() > end:
                raise Failure(f"downloads still running after {seconds} s")
            time.sleep(0.05)

    def frames_drawn(self, count=2):
        self.page.evaluate("new Promise(r => { let n = %d; const f = () => (--n > 0 ? requestAnimationFrame(f) : r()); "
                           "requestAnimationFrame(f); })" % count)

    def shot(self, step):
        self.frames_drawn()
        path = os.path.join(self.out, f"{self.group}_{step}.png")
        self.page.screenshot(path)
        print("screenshot", path, flush=True)

    def dump(self):
        self.script("dump /tmp/dump.json")
        return json.loads(self.page.evaluate("Module.FS.readFile('/tmp/dump.json', {encoding: 'utf8'})"))

    def canvas_point(self, image):
        """The page point (CSS pixels) at the centre of the first visible node showing image."""
        tree = self.dump()
        width, height = tree["screen"]

        def find(node):
            if node.get("visible") is False:
                return None
            if node.get("image") == image:
                return node
            for child in node.get("children") or []:
                hit = find(child)
                if hit:
                    return hit
            return None

        node = find(tree["root"])
        if not node:
            raise Failure(f"no visible {image} to tap")
        x, y, w, h = node["box"]
        box = self.page.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); "
                                 "return [r.left, r.top, r.width, r.height]; })()")
        # The picture keeps its aspect inside the canvas (bars where the canvas is wider or taller).
        scale = min(box[2] / width, box[3] / height)
        left = box[0] + (box[2] - width * scale) / 2
        top = box[1] + (box[3] - height * scale) / 2
        return left + (x + w / 2) * scale, top + (height - (y + h / 2)) * scale

    def mouse_tap(self, image):
        px, py = self.canvas_point(image)
        # A mouse moves to where it presses (SDL takes a press at the last position it saw).
        self.page.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        self.frames_drawn(1)
        for kind in ("mousePressed", "mouseReleased"):
            self.page.call("Input.dispatchMouseEvent", type=kind, x=px, y=py, button="left", clickCount=1)
            self.frames_drawn(2)

    def touch_tap(self, image):
        px, py = self.canvas_point(image)
        self.page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": px, "y": py}])
        self.frames_drawn(2)
        self.page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.frames_drawn(2)

    def storage_settled(self):
        self.page.wait_for("Module._tk_storage_idle() === 1", 30, "the browser's storage to take the saves")

    def visibility(self, hidden):
        self.page.evaluate(
            "(() => { for (const [k, v] of [['hidden', %s], ['visibilityState', %s]]) "
            "Object.defineProperty(document, k, {configurable: true, get: () => v}); "
            "document.dispatchEvent(new Event('visibilitychange')); })()" %
            ("true" if hidden else "false", json.dumps("hidden" if hidden else "visible")))


def expect(condition, why):
    if not condition:
        raise Failure(why)


def group_start(game):
    game.open()
    game.script("until-scene SceneBahasa 10\nwait 1.5\nexpect-image SceneBahasa/ButtonEnglish.png visible")
    game.shot("01_language")
    game.mouse_tap("SceneBahasa/ButtonEnglish.png")
    game.script("until-scene SceneMenu 12\nwait 1\nexpect-music sfx/theme")
    game.shot("02_menu")
    # Another tab: the game pauses and no frame is drawn until the tab is shown again.
    game.visibility(True)
    frames = game.page.evaluate("Module._tk_frames()")
    time.sleep(0.5)
    expect(game.page.evaluate("Module._tk_frames()") == frames, "frames were drawn while the tab was hidden")
    game.script("expect-music none\nwait 3\nexpect-scene SceneMenu")
    game.visibility(False)
    game.frames_drawn(3)
    expect(game.page.evaluate("Module._tk_frames()") > frames, "no frame was drawn after the tab came back")
    game.script("expect-music sfx/theme")
    # The browser's back button is the game's back key: on the menu it asks whether to leave.
    game.page.evaluate("new Promise(r => { addEventListener('popstate', () => setTimeout(r, 50), {once: true}); "
                       "history.back(); })")
    game.frames_drawn(2)
    game.script("wait 1\nexpect-image PanelExit.png visible")
    game.shot("03_back_key")
    game.script("back\nwait 1.5")
    # Device motion becomes the tilt, in g, turned to the screen's orientation (upright here).
    game.page.evaluate("(() => { const real = Module._tk_tilt; window.tilts = []; "
                       "Module._tk_tilt = (...a) => { tilts.push(a); real(...a); }; })()")
    game.page.evaluate("window.dispatchEvent(new DeviceMotionEvent('devicemotion', "
                       "{accelerationIncludingGravity: {x: 1.962, y: -4.905, z: 9.81}}))")
    tilts = game.page.evaluate("tilts")
    expect(len(tilts) == 1 and all(abs(a - b) < 1e-3 for a, b in zip(tilts[0], (0.2, -0.5, 1.0))),
           f"device motion gave the tilts {tilts}")
    game.touch_tap("SceneMenu/ButtonPlay1.png")
    game.script("until-scene SceneDaftarPasien 3")
    game.shot("04_roster_by_touch")
    # A wider window: the canvas follows it, the picture keeps its aspect between bars, and a tap
    # on the picture still lands where it is drawn.
    game.page.call("Emulation.setDeviceMetricsOverride", width=1280, height=640, deviceScaleFactor=1, mobile=False)
    game.frames_drawn(4)
    size = game.page.evaluate("[Module.canvas.width, Module.canvas.height]")
    expect(size == [1280, 640], f"the canvas is {size} in a 1280 x 640 window")
    game.script("wait 2")
    game.shot("05_letterboxed")
    game.mouse_tap("ButtonClose1.png")
    game.script("until-scene SceneMenu 3")


def split_at(script_text, marker):
    lines = script_text.splitlines()
    at = next(i for i, line in enumerate(lines) if line.strip() == marker)
    return "\n".join(lines[:at + 1]), "\n".join(lines[at + 1:])


def group_visit(game, scripts):
    with open(os.path.join(scripts, "squint_playthrough.script")) as f:
        visit = f.read()
    to_stars, after = split_at(visit, "screenshot squint_result.png")
    # The script's seed 7 draws the desktop's day (Shinta first, a squint); the browser's C++
    # library turns the same random numbers into other draws, and seed 124 gives it that day.
    game.open(query="test=1&seed=%d" % BROWSER_SQUINT_SEED)
    game.script(to_stars + "\nwait 4\nexpect-int UserXP 3")
    game.shot("01_squint_stars")
    game.script(after)
    game.shot("02_roster_after")
    game.storage_settled()
    kept = "until-scene SceneMenu 20\nexpect-int UserXP 3\nexpect-int done5 1\nexpect-int pasien1 5\nexpect-int LANGUAGE 1"
    game.open(reload=True)
    game.script(kept)
    game.shot("03_reloaded_menu")
    # Offline: the service worker has the program and the assets; the server goes away.
    game.page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", 60, "the service worker to be active")
    cached = game.page.evaluate("caches.keys().then(ks => Promise.all(ks.map(k => caches.open(k).then(c => c.keys()))))"
                                ".then(lists => lists.reduce((n, l) => n + l.length, 0))")
    expect(cached >= 9, f"the service worker cached {cached} files")
    errors = game.page.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    expect(not errors, f"the page cannot be installed: {errors}")
    manifest = game.page.call("Page.getAppManifest")
    expect(not manifest.get("errors"), f"the manifest has errors: {manifest.get('errors')}")
    expect(game.page.evaluate("typeof Module.tkPersistent") == "boolean", "persistent storage was not asked for")
    address = game.server.address
    game.server.stop()
    try:
        urllib.request.urlopen(address, timeout=2)
        raise Failure("the server still answers")
    except (urllib.error.URLError, ConnectionError, OSError):
        pass
    game.open(reload=True)
    game.script(kept)
    game.shot("04_offline_menu")


def group_audio(game):
    game.open(query="seed=7")
    state = game.page.wait_for("Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state", 30,
                               "the audio context")
    expect(state == "suspended", f"the audio context was {state} before any tap")
    game.page.call("Input.dispatchMouseEvent", type="mousePressed", x=20, y=20, button="left", clickCount=1)
    game.page.call("Input.dispatchMouseEvent", type="mouseReleased", x=20, y=20, button="left", clickCount=1)
    game.page.wait_for("Module.SDL2.audioContext.state === 'running'", 10, "the audio context to run after the tap")
    game.shot("01_after_first_tap")


def group_savefail(game):
    game.open()
    game.script("until-scene SceneBahasa 10\nwait 1.5\ntap-image SceneBahasa/ButtonEnglish.png\nuntil-scene SceneMenu 12")
    game.storage_settled()
    game.script("expect-name SaveNotice absent")
    # The browser refuses every sync from now on (a full disk, storage taken away).
    game.page.evaluate("Module.FS.syncfs = (populate, done) => setTimeout(() => done(new Error('QuotaExceededError')), 0)")
    game.script("wait 1\ntap-image SceneMenu/ButtonPlay1.png\nuntil-scene SceneDaftarPasien 3\nwait 1")
    game.storage_settled()
    game.script("expect-name SaveNotice visible")
    game.shot("01_save_failed_notice")


def group_lowend(game):
    game.open(query="test=1&seed=7&set=low")
    expect(game.page.evaluate("tk.set") == "low", "the page did not take the low-end set")
    game.script("until-scene SceneBahasa 10\nwait 1.5\nexpect-image SceneBahasa/ButtonEnglish.png visible\n"
                "tap-image SceneBahasa/ButtonEnglish.png\nuntil-scene SceneMenu 12\nexpect-no-missing-assets")
    game.shot("01_low_menu")


PACKAGE = "com.zuvoworks.tarvoklinik"
UNITS = ["icon_ads1", "icon_ads2", "icon_ads3", "icon_ads4", "exit_ads_en", "exit_ads_id", "big_ads"]


def png(side, rgb):
    """A plain square PNG of one colour."""
    row = b"\0" + bytes(rgb) * side
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(row * side)) + chunk(b"IEND", b""))


SITE = {}  # the test server's address, for the absolute picture addresses of the feed


def promo_routes(path):
    """The cross-promotion server under /promo of the page's own origin (a fetch of the page
    reaches other origins only where they allow it): the feed, a picture per unit (the last one
    larger than the pictures' cap) and the impressions."""
    if path == f"/promo/cross/v2/ads_request/{PACKAGE}/android":
        ads = [{"id_unit": 11 + i, "name_unit": name, "url_image": f"{SITE['address']}promo/img/{i}.png"}
               for i, name in enumerate(UNITS)]
        return 200, "application/json", json.dumps({"ads": ads}).encode()
    if path.startswith("/promo/img/"):
        i = int(path[len("/promo/img/"):-len(".png")])
        if UNITS[i] == "big_ads":
            return 200, "image/png", png(16, (0, 0, 0)) + b"\0" * (3 << 20)
        return 200, "image/png", png(96 if i < 4 else 300, (60 + 30 * i, 200 - 20 * i, 120))
    if path.startswith("/promo/cross/v2/ads_view/"):
        return 200, "text/plain", b"ok"
    return None


def group_promo(game, scripts):
    """The feed and its pictures by the browser's fetch into the virtual file system (a picture over
    the cap leaves nothing, not even its .part), then the desktop's cross-promotion script."""
    server = game.server.address + "promo"
    game.open(query="test=1&seed=12&promoServer=" + urllib.parse.quote(server, safe=""))
    # The feed first, then its pictures (the game asks for them when the feed has arrived).
    game.settle_network()
    game.settle_network()
    exists = "Module.FS.analyzePath('/data/internal/unit_%s_ads.png').exists"
    for name in UNITS[:6]:
        expect(game.page.evaluate(exists % name), f"no picture of {name}")
    expect(not game.page.evaluate(exists % "big_ads"), "a picture over the cap was kept")
    parts = game.page.evaluate("Module.FS.readdir('/data/internal').filter(f => f.endsWith('.part'))")
    expect(not parts, f"unfinished downloads left: {parts}")
    # The desktop's script, its network waits done here between its commands.
    with open(os.path.join(scripts, "promo", "promo_menu.script.in")) as f:
        text = f.read().replace("@SERVER@", server).replace("@WORK@", "/tmp")
    text = "\n".join(line for line in text.splitlines() if line.strip() != "net-settle")
    side_bar, rest = split_at(text, "screenshot /tmp/promo_side_bar.png")
    game.script(side_bar)
    game.shot("01_side_bar")
    exit_panel, rest = split_at(rest, "screenshot /tmp/promo_exit_panel.png")
    game.script(exit_panel)
    game.shot("02_exit_panel")
    game.script(rest)
    game.settle_network()
    views = lambda unit: game.server.requested.count(f"/promo/cross/v2/ads_view/{unit}/{PACKAGE}/android")
    end = time.monotonic() + 10
    while time.monotonic() < end and views(15) < 3:
        game.frames_drawn(2)
    for unit in (11, 12, 13, 14):
        expect(views(unit) == 1, f"icon {unit}: {views(unit)} impressions, not one")
    expect(views(15) == 3, f"exit panel: {views(15)} impressions, not three")
    feeds = game.server.requested.count(f"/promo/cross/v2/ads_request/{PACKAGE}/android")
    expect(feeds == 1, f"the feed was asked for {feeds} times")


GROUPS = {"start": group_start, "visit": group_visit, "audio": group_audio, "savefail": group_savefail,
          "lowend": group_lowend,
          "promo": group_promo}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--scripts", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("group", choices=sorted(GROUPS))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if not cdp.find_chromium():
        print("no chromium: skipped")
        return 77
    server = SiteServer(args.site, routes=promo_routes)
    SITE["address"] = server.address
    browser = cdp.Chromium()
    game = None
    try:
        game = Game(browser, server, args.out, args.group)
        if args.group in ("visit", "promo"):
            GROUPS[args.group](game, args.scripts)
        else:
            GROUPS[args.group](game)
        print(f"PASS {args.group}")
        return 0
    except (Failure, cdp.CdpError) as e:
        print(f"FAIL {args.group}: {e}")
        if game:
            try:
                print("--- page log:\n" + "\n".join(game.page.evaluate("window.tk ? tk.log.slice(-40) : []")))
            except cdp.CdpError:
                pass
        return 1
    finally:
        if game:
            game.page.close()
        browser.quit()
        try:
            server.stop()
        except OSError:
            pass


if __name__ == "__main__":
    sys.exit(main())
