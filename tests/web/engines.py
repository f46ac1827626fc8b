"""One way for the browser tests to drive three browser engines, each a
Debian package, with the same moves:

- "chromium": Chromium through ChromeDriver and python3-selenium, headless;
- "firefox": Firefox ESR over WebDriver BiDi, through puppeteer-core (npm, the
  version pinned in tests/web/package.json, installed into a cache outside
  the clone) and the small Node program firefox_bridge.mjs, which this
  module starts and talks to in JSON lines; headless;
- "webkit": WebKitGTK's MiniBrowser through WebKitWebDriver and
  python3-selenium, under its own Xvfb (it has no headless mode).

    b = open_browser("firefox", work_dir, 1280, 800)
    p = b.page()                      # the first tab
    p.goto(url); p.js("return document.title")
    b.close()

Clicks are JavaScript clicks on the element (WebDriver's element click can
hang in WebKit); pointer_click is the pointer's own, at the element's
middle (trusted pointerdown, mousedown and click, as the browser's user
activation needs: sound, a file picker); keys are real key events. A phone's viewport (mobile) is
Chromium's alone; touch is Chromium's and Firefox's; an engine asked for
what it cannot play raises Unsupported. Scripts take and give JSON-able
values only. Downloads land in the browser's own downloads folder under the
work folder (each engine set to save them there without asking).

SiteServer serves a folder as web/tools/serve.py does, and can hold back or
refuse chosen files, which works the same for every engine.
"""
import fcntl
import fnmatch
import functools
import glob
import hashlib
import json
import os
import queue
import shutil
import socket
import subprocess
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "web", "tools"))
import serve as site_server  # noqa: E402

ENGINES = ("chromium", "firefox", "webkit")

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FIREFOX = "/usr/bin/firefox-esr"
WEBKITDRIVER = "/usr/bin/WebKitWebDriver"

# Files a browser writes while a download is still on its way.
PARTIAL = (".crdownload", ".part", ".wkdownload", ".download")


class Unsupported(Exception):
    """The engine cannot do what was asked (said, never skipped silently)."""


class ScriptError(Exception):
    """A script run in the page threw."""


def minibrowser():
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser"))
    return found[0] if found else None


def node():
    return shutil.which("node") or shutil.which("nodejs")


def missing(engine):
    """What the engine needs and this machine lacks, or None."""
    def selenium():
        try:
            import selenium  # noqa: F401
            return None
        except ImportError:
            return "python3-selenium"
    if engine == "chromium":
        lack = [p for p in (CHROMIUM, CHROMEDRIVER) if not os.path.exists(p)] + [selenium()]
    elif engine == "firefox":
        lack = [p for p in (FIREFOX,) if not os.path.exists(p)] + [None if node() else "node",
                                                                    None if shutil.which("npm") else "npm"]
    elif engine == "webkit":
        lack = [p for p in (WEBKITDRIVER,) if not os.path.exists(p)] + [
            None if minibrowser() else "MiniBrowser", None if shutil.which("Xvfb") else "Xvfb",
            None if shutil.which("xdotool") else "xdotool", selenium()]
    else:
        raise ValueError(f"no engine {engine!r}; engines: {', '.join(ENGINES)}")
    lack = [x for x in lack if x]
    return ", ".join(lack) if lack else None


# ---- the site's server ------------------------------------------------------

class SiteServer:
    """A folder served on 127.0.0.1 as web/tools/serve.py serves it, in a
    thread. hold(pattern) keeps the files whose path matches waiting until
    let_through(); refuse(pattern) answers them with a dropped connection,
    which a page sees as a failed fetch, until allow(). Patterns are
    fnmatch patterns on the path, such as "*/kestrava-rest.data".
    requests lists the paths asked for, in order."""

    def __init__(self, folder):
        self.lock = threading.Lock()
        self.held = {}       # pattern -> Event, set when let through
        self.refused = set()
        self.requests = []
        server = self

        class Handler(site_server.Handler):
            def send_head(self):
                path = urllib.parse.urlsplit(self.path).path
                with server.lock:
                    server.requests.append(path)
                    waits = [e for p, e in server.held.items() if fnmatch.fnmatch(path, p)]
                    refused = any(fnmatch.fnmatch(path, p) for p in server.refused)
                for event in waits:
                    event.wait(120)
                if refused:
                    self.close_connection = True
                    return None
                return super().send_head()

        self.httpd = site_server.Server(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path="", host="127.0.0.1"):
        """The address of a path on the site, on 127.0.0.1 or on a host name
        that a browser opened with hosts=[host] maps to this machine."""
        return f"http://{host}:{self.port}/{path}"

    def hold(self, pattern):
        with self.lock:
            self.held.setdefault(pattern, threading.Event()).clear()

    def let_through(self, pattern=None):
        with self.lock:
            for p in [p for p in self.held if pattern is None or p == pattern]:
                self.held.pop(p).set()

    def refuse(self, pattern):
        with self.lock:
            self.refused.add(pattern)

    def allow(self, pattern=None):
        with self.lock:
            if pattern is None:
                self.refused.clear()
            else:
                self.refused.discard(pattern)

    def asked(self, pattern):
        with self.lock:
            return [p for p in self.requests if fnmatch.fnmatch(p, pattern)]

    def close(self):
        self.let_through()
        self.httpd.shutdown()
        self.httpd.server_close()


class HostProxy:
    """An HTTP proxy on 127.0.0.1 that sends the requests for the given host
    names (and for 127.0.0.1 and localhost) to the same port on 127.0.0.1,
    for an engine that cannot map a host name itself (WebKitGTK). One
    request a connection, as the site's server answers."""

    def __init__(self, hosts):
        self.hosts = set(hosts) | {"127.0.0.1", "localhost"}
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(64)
        self.address = "http://127.0.0.1:%d" % self.sock.getsockname()[1]
        self.open = True
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while self.open:
            try:
                client, _ = self.sock.accept()
            except OSError:
                return
            threading.Thread(target=self.handle, args=(client,), daemon=True).start()

    @staticmethod
    def pipe(a, b):
        try:
            while True:
                data = a.recv(65536)
                if not data:
                    break
                b.sendall(data)
        except OSError:
            pass
        finally:
            try:
                b.shutdown(socket.SHUT_WR)
            except OSError:
                pass

    def handle(self, client):
        try:
            head = b""
            while b"\r\n" not in head:
                part = client.recv(4096)
                if not part:
                    return
                head += part
            line, rest = head.split(b"\r\n", 1)
            method, target, version = line.split(b" ", 2)
            url = urllib.parse.urlsplit(target.decode("latin-1"))
            if method == b"CONNECT" or url.scheme != "http" or url.hostname not in self.hosts:
                client.sendall(b"HTTP/1.0 403 Forbidden\r\nContent-Length: 0\r\n\r\n")
                return
            origin_form = (url.path or "/") + ("?" + url.query if url.query else "")
            upstream = socket.create_connection(("127.0.0.1", url.port or 80))
            upstream.sendall(method + b" " + origin_form.encode("latin-1") + b" " + version + b"\r\n" + rest)
            back = threading.Thread(target=self.pipe, args=(upstream, client), daemon=True)
            back.start()
            self.pipe(client, upstream)
            back.join(300)
            upstream.close()
        except (OSError, ValueError):
            pass
        finally:
            client.close()

    def close(self):
        self.open = False
        self.sock.close()


# ---- helpers ---------------------------------------------------------------

def ends_with_parent():
    """In a child before it runs: it is ended when this process ends, however
    that comes (the browser on its display then loses it and ends too)."""
    import ctypes
    import signal
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class Xvfb:
    """An X server of its own, on the first free display."""

    def __init__(self, width=1920, height=1200):
        read, write = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24",
                                      "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=ends_with_parent)
        os.close(write)
        number = b""
        deadline = time.time() + 30
        while not number.endswith(b"\n"):
            if time.time() > deadline or self.proc.poll() is not None:
                self.close()
                raise RuntimeError("Xvfb did not start")
            part = os.read(read, 16)
            if not part:
                self.close()
                raise RuntimeError("Xvfb did not start")
            number += part
        os.close(read)
        self.display = ":" + number.decode().strip()

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def npm_modules():
    """tests/web/package.json's packages, installed with `npm ci` from its
    package-lock.json into a cache outside the clone ($KESTRAVA_WEB_CACHE,
    as scripts/web-deps.sh keeps its sources); reinstalled only when the
    lock file changes. Returns the node_modules folder."""
    cache = os.environ.get("KESTRAVA_WEB_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "kestrava-web")
    folder = os.path.join(cache, "browser-tests-npm")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(HERE, "package-lock.json"), "rb") as f:
        lock = f.read()
    with open(os.path.join(HERE, "package.json"), "rb") as f:
        manifest = f.read()
    stamp_text = hashlib.sha256(manifest + b"\0" + lock).hexdigest()
    stamp = os.path.join(folder, "installed.stamp")
    with open(os.path.join(cache, "browser-tests-npm.lock"), "w") as guard:
        fcntl.flock(guard, fcntl.LOCK_EX)
        if not (os.path.exists(stamp) and open(stamp).read() == stamp_text
                and os.path.isdir(os.path.join(folder, "node_modules"))):
            for name, data in (("package.json", manifest), ("package-lock.json", lock)):
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(data)
            out = subprocess.run(["npm", "ci", "--ignore-scripts", "--no-audit", "--no-fund", "--loglevel=error"],
                                 cwd=folder, capture_output=True, text=True)
            if out.returncode != 0:
                raise RuntimeError("npm ci failed in " + folder + ":\n" + out.stdout + out.stderr)
            with open(stamp, "w") as f:
                f.write(stamp_text)
    return os.path.join(folder, "node_modules")


def fresh_folder(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def finished_downloads(folder):
    """{name: bytes} of the files fully downloaded into the folder."""
    names = set(os.listdir(folder)) if os.path.isdir(folder) else set()
    done = {}
    for name in names:
        path = os.path.join(folder, name)
        if name.startswith(".") or name.endswith(PARTIAL) or not os.path.isfile(path):
            continue
        if any(name + s in names for s in PARTIAL):
            continue
        with open(path, "rb") as f:
            done[name] = f.read()
    return done


# The body of a function in the page that awaits the promise another body
# returns (arguments: the body, its arguments, then WebDriver's callback).
ASYNC_WRAPPER = """
const done = arguments[arguments.length - 1];
Promise.resolve().then(function () { return (new Function(arguments[0])).apply(null, arguments[1]); }.bind(null, arguments[0], arguments[1]))
  .then(function (value) { done({value: value === undefined ? null : value}); },
        function (err) { done({error: String(err && err.stack ? err.stack : err)}); });
"""

CLICK = """
const el = document.querySelector(arguments[0]);
if (!el) return false;
el.click();
return true;
"""

FOCUS = """
const el = document.querySelector(arguments[0]);
if (!el) return false;
el.focus();
return true;
"""

# Focused, its text chosen, so that what is typed takes its place.
FOCUS_AND_SELECT = FOCUS.replace("el.focus();", "el.focus();\nif (el.select) el.select();")


class Page:
    """One tab. Every engine's page offers the same calls."""

    def __init__(self, browser):
        self.browser = browser

    def wait(self, predicate, timeout=30, what=None, interval=0.05):
        """Calls predicate until it gives something truthy, and returns that;
        raises TimeoutError (naming what was waited for) after timeout s."""
        deadline = time.time() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.time() > deadline:
                raise TimeoutError(f"waited {timeout} s for " + (what or getattr(predicate, "__name__", "a condition")))
            time.sleep(interval)

    def set_viewport(self, width, height, mobile=False, touch=False):
        """The page's viewport, CSS pixels at a device pixel ratio of 1;
        mobile: a phone's (the viewport meta tag honoured), touch: touch
        events."""
        self.browser.set_viewport(self, width, height, mobile, touch)

    def close(self):
        """Closes the tab (not the browser's last one: b.close() does)."""
        self.browser.close_page(self)

    def downloads(self):
        """{file name: bytes} of what the browser downloaded so far (the
        browser's downloads folder, shared by its tabs)."""
        return finished_downloads(self.browser.downloads_dir)

    def choose(self, css, text):
        """Picks the option whose text is given in a drop-down or list box, as
        the player's pick does: chosen, then input and change."""
        found = self.js("""
            const el = document.querySelector(arguments[0]);
            if (!el) return 'nothing matches ' + arguments[0];
            const i = Array.from(el.options, function (o) { return o.text; }).indexOf(arguments[1]);
            if (i < 0) return 'no option ' + arguments[1];
            el.focus();
            el.selectedIndex = i;
            el.dispatchEvent(new Event('input', {bubbles: true}));
            el.dispatchEvent(new Event('change', {bubbles: true}));
            return '';""", css, text)
        if found:
            raise LookupError(found)

    def focus(self, css):
        if not self.js(FOCUS, css):
            raise LookupError("nothing matches " + css)


# ---- Chromium and WebKit through Selenium ------------------------------------

SELENIUM_KEYS = {"Tab": "TAB", "Enter": "ENTER", "Escape": "ESCAPE", "ArrowDown": "ARROW_DOWN", "ArrowUp": "ARROW_UP",
                 "ArrowLeft": "ARROW_LEFT", "ArrowRight": "ARROW_RIGHT", "Backspace": "BACKSPACE", "Delete": "DELETE",
                 "Home": "HOME", "End": "END", "PageUp": "PAGE_UP", "PageDown": "PAGE_DOWN", " ": "SPACE",
                 "Space": "SPACE", "Shift": "SHIFT", "Control": "CONTROL", "Alt": "ALT", "Meta": "META",
                 "F5": "F5"}

XDOTOOL_KEYS = {"Tab": "Tab", "Enter": "Return", "Escape": "Escape", "ArrowDown": "Down", "ArrowUp": "Up",
                "ArrowLeft": "Left", "ArrowRight": "Right", "Backspace": "BackSpace", "Delete": "Delete",
                "Home": "Home", "End": "End", "PageUp": "Prior", "PageDown": "Next", " ": "space", "Space": "space",
                "Shift": "shift", "Control": "ctrl", "Alt": "alt", "Meta": "super"}


def split_key(key):
    """"Shift+Tab" -> (["Shift"], "Tab"); keys by their DOM names, " " or
    "Space" for the space bar."""
    parts = ["+"] if key == "+" else key.split("+")
    return parts[:-1], " " if parts[-1] == "Space" else parts[-1]


class SeleniumPage(Page):
    def __init__(self, browser, handle):
        super().__init__(browser)
        self.handle = handle
        self.size = (browser.width, browser.height)
        self.mobile = browser.mobile
        self.touch = browser.touch

    @property
    def d(self):
        return self.browser.select(self)

    def goto(self, url):
        self.d.get(url)

    def reload(self):
        self.d.refresh()

    def js(self, script, *args):
        from selenium.common.exceptions import JavascriptException
        try:
            return self.d.execute_script(script, *args)
        except JavascriptException as e:
            raise ScriptError(e.msg) from None

    def js_async(self, script, *args):
        answer = self.d.execute_async_script(ASYNC_WRAPPER, script, list(args))
        if "error" in answer:
            raise ScriptError(answer["error"])
        return answer["value"]

    def click(self, css):
        if not self.js(CLICK, css):
            raise LookupError("nothing matches " + css)

    def pointer_click(self, css):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.by import By
        ActionChains(self.d).move_to_element(self.d.find_element(By.CSS_SELECTOR, css)).click().perform()

    def type_text(self, css, text):
        from selenium.webdriver.common.action_chains import ActionChains
        if not self.js(FOCUS_AND_SELECT, css):
            raise LookupError("nothing matches " + css)
        ActionChains(self.d).send_keys(text).perform()

    def press(self, key):
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        modifiers, main = split_key(key)
        keys = [getattr(Keys, SELENIUM_KEYS[m]) for m in modifiers]
        chain = ActionChains(self.d)
        for k in keys:
            chain.key_down(k)
        chain.send_keys(getattr(Keys, SELENIUM_KEYS[main]) if main in SELENIUM_KEYS else main)
        for k in reversed(keys):
            chain.key_up(k)
        chain.perform()

    def set_files(self, css, paths):
        from selenium.webdriver.common.by import By
        el = self.d.find_element(By.CSS_SELECTOR, css)
        was_hidden = self.js("const h = arguments[0].hidden; arguments[0].hidden = false; return h;", el)
        try:
            el.send_keys("\n".join(os.path.abspath(p) for p in paths))
        finally:
            if was_hidden:
                self.js("arguments[0].hidden = true", el)

    def screenshot(self, path):
        if not self.d.save_screenshot(path):
            raise RuntimeError("no screenshot taken: " + path)


class SeleniumBrowser:
    """What Chromium and WebKit share: one WebDriver session, its windows
    the pages."""
    page_class = SeleniumPage

    def start(self):
        self.driver.set_script_timeout(120)
        self.pages = [self.page_class(self, self.driver.current_window_handle)]
        self.current = self.pages[0]
        self.fit(self.pages[0])

    def select(self, page):
        if self.current is not page:
            self.driver.switch_to.window(page.handle)
            self.current = page
        return self.driver

    def page(self):
        return self.pages[0]

    def new_page(self):
        self.driver.switch_to.new_window("tab")
        page = self.page_class(self, self.driver.current_window_handle)
        self.current = page
        self.pages.append(page)
        self.fit(page)
        return page

    def close_page(self, page):
        self.select(page).close()
        self.pages.remove(page)
        self.current = None
        if self.pages:
            self.select(self.pages[0])


class ChromiumBrowser(SeleniumBrowser):
    engine = "chromium"

    def __init__(self, work_dir, width, height, mobile, touch, hosts):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.width, self.height, self.mobile, self.touch = width, height, mobile, touch
        self.work_dir = work_dir
        self.downloads_dir = fresh_folder(os.path.join(work_dir, "downloads"))
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--autoplay-policy=no-user-gesture-required", f"--window-size={width},{height}",
                     "--user-data-dir=" + fresh_folder(os.path.join(work_dir, "profile")), "--lang=ja"):
            options.add_argument(flag)
        if hosts:
            options.add_argument("--host-resolver-rules=" + ",".join(f"MAP {h} 127.0.0.1" for h in hosts))
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER, log_path=os.path.join(work_dir, "chromedriver.log")),
                                       options=options)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads_dir})
        self.start()

    def fit(self, page):
        """The page's own size, without the browser's frame, and whether it
        is a phone's and takes touch."""
        d = self.select(page)
        width, height = page.size
        d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                          {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": page.mobile})
        d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": page.touch, "maxTouchPoints": 5})

    def set_viewport(self, page, width, height, mobile, touch):
        page.size, page.mobile, page.touch = (width, height), mobile, touch
        self.fit(page)

    def close(self):
        try:
            with open(os.path.join(self.work_dir, "console.log"), "a", encoding="utf-8") as f:
                for entry in self.driver.get_log("browser"):
                    f.write(f"{entry.get('level')}: {entry.get('message')}\n")
        except Exception as e:  # the log is a help, not a check
            print("no console log from Chromium:", e)
        self.driver.quit()


class WebKitBrowser(SeleniumBrowser):
    """MiniBrowser, WebKitGTK's own small browser, in automation mode on
    its own Xvfb display, its data, cache and downloads folders under the
    work folder (XDG_* for it alone)."""
    engine = "webkit"
    page_class = None  # WebKitPage, below

    def __init__(self, work_dir, width, height, mobile, touch, hosts):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        from selenium.webdriver.webkitgtk.service import Service
        from selenium.webdriver.remote.file_detector import UselessFileDetector
        if mobile or touch:
            raise Unsupported("WebKitGTK cannot play a phone or a touch screen")
        self.width, self.height, self.mobile, self.touch = width, height, False, False
        self.work_dir = work_dir
        self.downloads_dir = fresh_folder(os.path.join(work_dir, "downloads"))
        home = fresh_folder(os.path.join(work_dir, "profile"))
        for sub in ("config", "data", "cache"):
            os.makedirs(os.path.join(home, sub))
        with open(os.path.join(home, "config", "user-dirs.dirs"), "w") as f:
            f.write(f'XDG_DOWNLOAD_DIR="{self.downloads_dir}"\n')
        self.xvfb = Xvfb(max(1920, width + 200), max(1200, height + 200))
        self.proxy = HostProxy(hosts) if hosts else None
        env = dict(os.environ, DISPLAY=self.xvfb.display, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                   GSETTINGS_BACKEND="memory", LANGUAGE="ja", NO_AT_BRIDGE="1")
        env.pop("WAYLAND_DISPLAY", None)
        self.env = env
        options = Options()
        options.binary_location = minibrowser()
        options.add_argument("--automation")
        options.add_argument("--enable-write-console-messages-to-stdout=true")
        options.add_argument("--autoplay-policy=allow")
        if self.proxy:
            options.add_argument("--proxy=" + self.proxy.address)
        try:
            self.service = Service(WEBKITDRIVER, log_path=os.path.join(work_dir, "webkitdriver.log"), env=env)
            self.service.start()
            self.driver = webdriver.Remote(command_executor=self.service.service_url, options=options)
            # The files to pick are on this machine: no upload.
            self.driver.file_detector = UselessFileDetector()
        except Exception:
            self.xvfb.close()
            raise
        self.start()

    def fit(self, page):
        """Sizes the window so that the page's viewport has the page's size."""
        d = self.select(page)
        want = page.size
        d.set_window_size(*want)
        for _ in range(4):
            inner = tuple(d.execute_script("return [window.innerWidth, window.innerHeight]"))
            if inner == want:
                return
            outer = d.get_window_size()
            d.set_window_size(outer["width"] + want[0] - inner[0], outer["height"] + want[1] - inner[1])
            time.sleep(0.1)
        inner = tuple(d.execute_script("return [window.innerWidth, window.innerHeight]"))
        if inner != want:
            raise RuntimeError(f"WebKit's viewport is {inner}, not {want}")

    def set_viewport(self, page, width, height, mobile, touch):
        if mobile or touch:
            raise Unsupported("WebKitGTK cannot play a phone or a touch screen")
        page.size = (width, height)
        self.fit(page)

    def new_page(self):
        """A second window rather than a tab: MiniBrowser opens a WebDriver
        tab behind the first, hidden, and a hidden page is never painted
        (a screenshot of it waits for ever)."""
        self.driver.switch_to.new_window("window")
        page = self.page_class(self, self.driver.current_window_handle)
        self.current = page
        self.pages.append(page)
        self.fit(page)
        return page

    def close_page(self, page):
        super().close_page(page)
        self.focus_window(self.pages[0])

    def x(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=30)

    def focus_window(self, page):
        """Gives the page's window the X server's keyboard focus; the page's
        window is found by a title of its own, for a moment."""
        d = self.select(page)
        mark = f"kestrava-window-{time.time_ns()}"
        title = d.execute_script("const t = document.title; document.title = arguments[0]; return t;", mark)
        try:
            window = page.wait(lambda: self.x("search", "--name", mark).stdout.split(), 10, "WebKit's window in X")[0]
            self.x("windowfocus", "--sync", window)
        finally:
            d.execute_script("document.title = arguments[0]", title)

    def xdotool_key(self, page, key):
        """A key pressed on the X server, into the page's window: WebKitWebDriver
        sends Shift+Tab as a key WebKit does not know, so focus would not move
        back."""
        self.focus_window(page)
        modifiers, main = split_key(key)
        self.x("key", "+".join([XDOTOOL_KEYS[m] for m in modifiers] + [XDOTOOL_KEYS.get(main, main)]))

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.service.stop()
            if self.proxy:
                self.proxy.close()
            self.xvfb.close()


class WebKitPage(SeleniumPage):
    def press(self, key):
        modifiers, _ = split_key(key)
        if modifiers:
            self.browser.xdotool_key(self, key)
        else:
            super().press(key)


WebKitBrowser.page_class = WebKitPage


# ---- Firefox through puppeteer-core ----------------------------------------

class FirefoxPage(Page):
    def __init__(self, browser, ident):
        super().__init__(browser)
        self.id = ident

    def call(self, op, **args):
        return self.browser.call(op, page=self.id, **args)

    def goto(self, url):
        self.call("goto", url=url)

    def reload(self):
        self.call("reload")

    def js(self, script, *args):
        return self.call("js", script=script, args=list(args))

    def js_async(self, script, *args):
        return self.call("js", script=script, args=list(args))

    def click(self, css):
        self.call("click", css=css)

    def pointer_click(self, css):
        self.call("pointerClick", css=css)

    def type_text(self, css, text):
        self.call("typeText", css=css, text=text)

    def press(self, key):
        modifiers, main = split_key(key)
        self.call("press", modifiers=modifiers, key=main)

    def set_files(self, css, paths):
        self.call("setFiles", css=css, paths=[os.path.abspath(p) for p in paths])

    def screenshot(self, path):
        self.call("screenshot", path=os.path.abspath(path))


class FirefoxBrowser:
    """Firefox ESR, headless, over WebDriver BiDi (puppeteer-core through
    firefox_bridge.mjs). Touch is set for all its tabs at once (on the
    browser's own window: its BiDi has no touch override). It plays no
    phone: its phone viewport (the dom.meta-viewport.enabled setting, or a
    tab's own) ends Firefox 153 ESR headless."""
    engine = "firefox"

    def __init__(self, work_dir, width, height, mobile, touch, hosts):
        if mobile:
            raise Unsupported("Firefox cannot play a phone here: its phone viewport ends it")
        self.width, self.height, self.touch = width, height, bool(touch)
        self.work_dir = work_dir
        self.downloads_dir = fresh_folder(os.path.join(work_dir, "downloads"))
        modules = npm_modules()
        self.log = open(os.path.join(work_dir, "firefox.log"), "ab")
        self.proc = subprocess.Popen([node(), os.path.join(HERE, "firefox_bridge.mjs"), modules],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log)
        self.answers = queue.Queue()
        threading.Thread(target=self.read, daemon=True).start()
        self.next_id = 0
        prefs = {
            # Downloads go to the downloads folder without asking.
            "browser.download.folderList": 2,
            "browser.download.dir": self.downloads_dir,
            "browser.download.useDownloadDir": True,
            "browser.download.always_ask_before_handling_new_types": False,
            "browser.download.start_downloads_in_tmp_dir": False,
            "browser.download.alwaysOpenPanel": False,
            "browser.download.panel.shown": True,
            "browser.helperApps.neverAsk.saveToDisk": "application/octet-stream",
            # Sound may start before a click, as in the other engines.
            "media.autoplay.default": 0,
            "media.autoplay.blocking_policy": 0,
            "intl.accept_languages": "ja",
        }
        if hosts:
            prefs["network.dns.localDomains"] = ",".join(hosts)
        try:
            first = self.call("launch", executable=FIREFOX, headless=True,
                              profile=fresh_folder(os.path.join(work_dir, "profile")),
                              prefs=prefs, width=width, height=height, touch=self.touch, timeout=120)
        except Exception:
            self.proc.kill()
            raise
        self.version = first["version"]
        self.pages = [FirefoxPage(self, first["page"])]

    def read(self):
        for line in self.proc.stdout:
            try:
                self.answers.put(json.loads(line))
            except ValueError:
                pass
        self.answers.put(None)

    def call(self, op, timeout=180, **args):
        self.next_id += 1
        ident = self.next_id
        try:
            self.proc.stdin.write((json.dumps(dict(args, id=ident, op=op)) + "\n").encode())
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise RuntimeError("the Firefox bridge has ended; see " + self.log.name) from None
        deadline = time.time() + timeout
        while True:
            try:
                answer = self.answers.get(timeout=max(0.1, deadline - time.time()))
            except queue.Empty:
                raise TimeoutError(f"Firefox did not answer {op} within {timeout} s") from None
            if answer is None:
                raise RuntimeError("the Firefox bridge has ended; see " + self.log.name)
            if answer.get("id") != ident:
                continue  # the late answer to a request given up on
            if "error" in answer:
                if answer.get("script"):
                    raise ScriptError(answer["error"])
                raise RuntimeError(f"Firefox: {op}: {answer['error']}")
            return answer["value"]

    def page(self):
        return self.pages[0]

    def new_page(self):
        page = FirefoxPage(self, self.call("newPage", width=self.width, height=self.height))
        self.pages.append(page)
        return page

    def close_page(self, page):
        page.call("closePage")
        self.pages.remove(page)

    def set_viewport(self, page, width, height, mobile, touch):
        if mobile:
            raise Unsupported("Firefox cannot play a phone here: its phone viewport ends it")
        self.touch = bool(touch)
        page.call("setViewport", width=width, height=height, touch=self.touch)

    def close(self):
        try:
            self.call("close", timeout=60)
        except (RuntimeError, TimeoutError):
            pass
        try:
            self.proc.wait(30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


# ---- the one entry ------------------------------------------------------------

def open_browser(engine, work_dir, width, height, mobile=False, touch=False, hosts=()):
    """Starts the engine with a fresh profile under work_dir (which is made
    when missing; its profile and downloads folders are made anew), its
    first tab's viewport width × height. hosts: host names the browser
    takes to be this machine (http, not a secure context), for pages served
    by SiteServer.url(host=...)."""
    lack = missing(engine)
    if lack:
        raise Unsupported(f"{engine} needs {lack}")
    os.makedirs(work_dir, exist_ok=True)
    work_dir = os.path.abspath(work_dir)
    if engine == "chromium":
        return ChromiumBrowser(work_dir, width, height, mobile, touch, list(hosts))
    if engine == "firefox":
        return FirefoxBrowser(work_dir, width, height, mobile, touch, list(hosts))
    return WebKitBrowser(work_dir, width, height, mobile, touch, list(hosts))
