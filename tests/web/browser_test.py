"""The browser build end to end in Debian's headless Chromium (software WebGL): the page loads to
the main menu on an emulated phone, a tap starts the level, a held finger (then two) reaches the
game, the bot finishes the level, the profile survives a reload, and the save exported from
IndexedDB loads in the desktop build and in the format's reference reader.

Usage: browser_test.py --page build/web --chromium chromium --vellmark build/ci/app/vellmark
                       --oracle tests/game/core/oracle/ProfileOracle.cs --out DIR"""

import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from png import read_png  # noqa: E402

# A phone in portrait: CSS pixels and the device pixel ratio.
PHONE = {"width": 412, "height": 915, "deviceScaleFactor": 2, "mobile": True}
PAGE_BACKGROUND = (0x10, 0x14, 0x1c)

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


class Page:
    def __init__(self, browser, url):
        self.browser, self.url = browser, url

    def status(self):
        text = self.browser.evaluate(
            "typeof Module === 'object' && Module._vellmark_status ? "
            "Module.UTF8ToString(Module._vellmark_status()) : '{\"screen\":\"loading\"}'")
        return json.loads(text)

    def wait_for(self, what, test, timeout):
        deadline = time.monotonic() + timeout
        status = {}
        while time.monotonic() < deadline:
            try:
                status = self.status()
            except cdp.BrowserError:
                status = {}  # the page is between two documents
            if test(status):
                return status
            time.sleep(0.1)
        raise cdp.BrowserError(f"waited {timeout} s for {what}; last status {status}")


def serve(folder):
    class Handler(http.server.SimpleHTTPRequestHandler):
        # Streaming compilation needs the right type for .wasm.
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def looks_like_the_game(png, name, out):
    with open(os.path.join(out, name + ".png"), "wb") as f:
        f.write(png)
    width, height, rows = read_png(png)
    samples = [rows[y][x] for y in range(0, height, 23) for x in range(0, width, 19)]
    colours = len(set(samples))
    background = sum(1 for p in samples if max(abs(a - b) for a, b in zip(p, PAGE_BACKGROUND)) < 8)
    check(width == PHONE["width"] * PHONE["deviceScaleFactor"], f"{name}: the canvas fills the phone's width in device pixels ({width})")
    check(colours >= 60, f"{name}: a drawn scene, not a blank page ({colours} colours in {len(samples)} samples)")
    check(background < len(samples) // 20, f"{name}: the loading screen is gone ({background} background samples)")


def export_save(browser):
    """The save file as IndexedDB holds it (not the page's memory), base64-encoded."""
    return browser.evaluate("""new Promise((resolve, reject) => {
      const open = indexedDB.open("/data");
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const db = open.result;
        const get = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get("/data/Vellmark.save");
        get.onerror = () => reject(get.error);
        get.onsuccess = () => {
          db.close();
          const bytes = get.result && get.result.contents;
          resolve(bytes ? btoa(String.fromCharCode(...new Uint8Array(bytes))) : null);
        };
      };
    })""")


def play(browser, url, out):
    page = Page(browser, url)
    browser.open_tab()
    browser.call("Emulation.setDeviceMetricsOverride", PHONE)
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    started = time.monotonic()
    browser.call("Page.navigate", {"url": url})
    status = page.wait_for("the main menu", lambda s: s.get("screen") == "menu" and s.get("syncs", 0) >= 1, 180)
    menu_seconds = round(time.monotonic() - started, 1)
    print(f"      main menu after {menu_seconds} s", flush=True)
    check(status["level"] == 1, f"a fresh profile starts at level 1 (level {status['level']})")
    looks_like_the_game(browser.screenshot_png(), "menu", out)

    # A tap on the play area starts the level.
    browser.touch("touchStart", [(206, 650, 1)])
    time.sleep(0.15)
    browser.touch("touchEnd", [])
    status = page.wait_for("play", lambda s: s.get("screen") == "play", 30)
    check(True, "a tap on the play area starts the level")
    check(page.wait_for("sound", lambda s: s.get("sound"), 10)["sound"], "the first touch starts the sound")

    # A finger held down and dragged sideways, then a second finger beside it.
    browser.touch("touchStart", [(206, 700, 2)])
    held = page.wait_for("the held finger", lambda s: s.get("touches") == 1, 10)
    for step in range(10):
        browser.touch("touchMove", [(206 + 6 * step, 700, 2)])
        time.sleep(0.05)
    browser.touch("touchMove", [(260, 700, 2), (120, 500, 3)])
    both = page.wait_for("two fingers", lambda s: s.get("touches") == 2, 10)
    browser.touch("touchEnd", [])
    lifted = page.wait_for("no finger", lambda s: s.get("touches") == 0, 10)
    check(held["touches"] == 1 and both["touches"] == 2 and lifted["touches"] == 0,
          "held fingers reach the game one by one, and leave it")
    check(held["screen"] == "play", "holding a finger keeps the level in play")

    # The bot plays the level out; the win is saved and copied to IndexedDB.
    syncs = page.status()["syncs"]
    browser.evaluate("Module._vellmark_autoplay(1)")
    status = page.wait_for("the bot's win, saved", lambda s: s.get("botLevels", 0) >= 1 and s.get("level") == 2
                           and s.get("syncs", 0) > syncs and not s.get("syncPending"), 120)
    check(status["screen"] == "win", f"the bot won the level ({status['screen']} screen, level {status['level']})")
    print(f"      frame figures in play: {status['frameMs']:.1f} ms between frames, {status['workMs']:.1f} ms of work "
          f"(worst {status['worstWorkMs']:.1f} ms) at {status['width']} x {status['height']}", flush=True)
    figures = {"menuSeconds": menu_seconds,
               **{k: status[k] for k in ("frameMs", "workMs", "worstWorkMs", "width", "height")}}
    looks_like_the_game(browser.screenshot_png(), "win", out)
    saved = export_save(browser)
    check(saved is not None, "IndexedDB holds the save file")

    # The profile survives a reload of the page.
    browser.call("Page.reload", {"ignoreCache": True})
    status = page.wait_for("the main menu after the reload", lambda s: s.get("screen") == "menu", 180)
    check(status["level"] == 2, f"the profile survives the reload (level {status['level']})")
    looks_like_the_game(browser.screenshot_png(), "reloaded", out)
    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump(figures, f)
    return base64.b64decode(saved) if saved else None


def check_save_elsewhere(save, vellmark, oracle_source, out):
    data = os.path.join(out, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    with open(os.path.join(data, "Vellmark.save"), "wb") as f:
        f.write(save)
    # A second of frames: the boot scene has loaded the game scene, whose controller read the profile.
    run = subprocess.run([vellmark, "--headless", "--frames", "60", "--data-dir", data],
                         capture_output=True, text=True, timeout=120)
    check(run.returncode == 0 and "profile: level 2," in run.stdout,
          "the browser's save loads in the desktop build: " + run.stdout.strip().splitlines()[-1] if run.stdout else run.stderr)
    mcs, mono = shutil.which("mcs"), shutil.which("mono")
    if not check(bool(mcs and mono), "Mono's mcs and mono are on the PATH for the reference reader"):
        return
    oracle = os.path.join(out, "ProfileOracle.exe")
    compiled = subprocess.run([mcs, "-nologo", "-out:" + oracle, oracle_source], capture_output=True, text=True)
    if not check(compiled.returncode == 0, "the reference reader compiles: " + compiled.stdout + compiled.stderr):
        return
    read = subprocess.run([mono, oracle, "read", os.path.join(data, "Vellmark.save")], capture_output=True, text=True)
    check(read.returncode == 0 and "level=2\n" in read.stdout,
          "the reference reader reads the browser's save: " + (read.stdout + read.stderr).replace("\n", " "))


def main():
    parser = argparse.ArgumentParser()
    for option in ("--page", "--chromium", "--vellmark", "--oracle", "--out"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if not os.path.exists(os.path.join(args.page, "index.html")):
        print(f"{args.page}/index.html not found: build the web preset first", flush=True)
        return 1
    server = serve(args.page)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = cdp.Browser(args.chromium)
    save = None
    try:
        save = play(browser, url, args.out)
    except cdp.BrowserError as error:
        check(False, str(error))
        print("      the page's console:\n        " + "\n        ".join(browser.console_lines()[-40:]), flush=True)
    finally:
        browser.close()
        server.shutdown()
    if save:
        check_save_elsewhere(save, args.vellmark, args.oracle, args.out)
    print(f"{len(failures)} failure(s)" if failures else "all checks passed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
