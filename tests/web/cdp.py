"""A small driver for headless Chromium over the DevTools protocol, through the pipe that
--remote-debugging-pipe opens on file descriptors 3 and 4 (JSON messages ended by a NUL byte)."""

import fcntl
import json
import os
import select
import subprocess
import tempfile
import time


class BrowserError(Exception):
    pass


class Browser:
    def __init__(self, chromium, extra_flags=()):
        self.profile = tempfile.TemporaryDirectory(prefix="vellmark-chromium-")
        commands, self._to_browser = os.pipe()
        self._from_browser, replies = os.pipe()
        # The browser's ends go to descriptors 3 (commands) and 4 (replies) in the child; moved out
        # of the way first, so that neither is overwritten by the other's move.
        commands_high = fcntl.fcntl(commands, fcntl.F_DUPFD_CLOEXEC, 10)
        replies_high = fcntl.fcntl(replies, fcntl.F_DUPFD_CLOEXEC, 10)
        os.close(commands)
        os.close(replies)

        def place_pipes():
            os.dup2(commands_high, 3)
            os.dup2(replies_high, 4)

        flags = [
            "--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--user-data-dir=" + self.profile.name,
            "--remote-debugging-pipe", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            *extra_flags,
        ]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root inside its sandbox
        self.process = subprocess.Popen([chromium, *flags, "about:blank"], close_fds=False, preexec_fn=place_pipes,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
        os.close(commands_high)
        os.close(replies_high)
        self._next_id = 0
        self._buffer = b""
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=5)
        except BrowserError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self._to_browser, self._from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self.profile.cleanup()

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("no answer from Chromium in time")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise BrowserError("Chromium closed the pipe: " + self.process.stderr.read().decode(errors="replace")[-2000:])
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True, timeout=60):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error'].get('message')}")
                return reply.get("result", {})
            self.events.append(reply)

    def open_tab(self):
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise BrowserError(f"{expression[:80]}: {details.get('exception', {}).get('description', details)}")
        return result["result"].get("value")

    def console_lines(self):
        lines = []
        for event in self.events:
            if event.get("method") == "Runtime.consoleAPICalled":
                args = event["params"].get("args", [])
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
            elif event.get("method") == "Runtime.exceptionThrown":
                lines.append("exception: " + json.dumps(event["params"]["exceptionDetails"])[:500])
        return lines

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: [(x, y, id)] in CSS pixels."""
        self.call("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for x, y, i in points]})

    def screenshot_png(self):
        import base64
        return base64.b64decode(self.call("Page.captureScreenshot", {"format": "png"})["data"])
