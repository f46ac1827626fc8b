#!/usr/bin/python3
"""Plays the game's site in headless Chromium, as a player would, and checks
what it shows and what it keeps:

    browser_test.py SITE NATIVE_CONSOLE WORK

It serves SITE on this machine and opens it with seed 7, first with the core
held back and without the rest of the game's data: the title drawn ahead
shows its picture, the first click waits behind the progress bar, and once
the core is let through its own title looks the same; the click goes on
waiting until the data may come. It starts a new
monster by clicks and typed text, passes a day, sets the battles to まっくす,
fights a bout at the arena, goes home and saves; reloads the page, loads the
monster from the save list, and exports its save, which must be byte for byte the
native console's save after the same moves with the same seed. Then it
imports a save the native console made and loads that monster. After the reload, too, the title drawn ahead must
look as the core draws it for a player who has saved. It writes
screenshots of the title, the main screen and a battle at 1280 × 800 and at
a phone's 844 × 390 into WORK/screenshots.
"""
import functools
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "tools"))
import serve as site_server  # noqa: E402

SITE, CONSOLE, WORK = (sys.argv[1:4] + ["", "", ""])[:3]
SHOTS = os.path.join(WORK, "screenshots")
NAME = "ヒナタ"

# The player's moves, played through the page and, as a script, through
# the native console: (what, screen, control, text). "shot" is a
# screenshot in the page; "bout" lets a battle play itself out (the page
# waits for its timer, the console ticks it through).
OPENING = [
    ("shot", "Title"),
    ("click", "Title", "Command1"),
    ("key", "Openings", "Escape"),
    ("type", "NewMonsters", "TextName", NAME),
]
NEW_MONSTER = [
    ("click", "NewMonsters", "Command1"),
    ("shot", "BringUp"),
]
TO_THE_ARENA = [
    ("click", "BringUp", "BringOut"),
    ("click", "GoOut", "IzumiCity"),
    ("click", "GoingTown", "Command4"),
    ("click", "GoingArena", "Command1"),
    ("click", "Fighting", "Command1"),
    ("shot", "Fighting"),
]
MOVES = OPENING + [("choose", "NewMonsters", "ComboKind", "鳥族")] + NEW_MONSTER + [
    ("click", "BringUp", "BringMenu"),
    ("click", "EMenu1", "KYL"),
    ("click", "EMenu1", "GO"),
    ("click", "BringUp", "Extras"),
    ("click", "ExtrasS", "OptionD"),
    ("click", "ExtrasS", "Command1"),
] + TO_THE_ARENA + [
    ("bout", "Fighting"),
    ("click", "GoingArena", "Command4"),
    ("click", "GoingTown", "ToTheHome"),
    ("click", "BringUp", "Save"),
]


def console_script(moves):
    lines = []
    for what, screen, *rest in moves:
        if what in ("click", "type", "choose"):
            lines.append(f"{what} {screen}.{' '.join(rest)}")
        elif what == "key":
            lines.append(f"key {screen} {rest[0]}")
        elif what == "bout":
            lines.append(f"tick {screen}.Timer1 100000")
    return "".join(line + "\n" for line in lines)


def fail(what):
    print("FAILED: " + what)
    sys.exit(1)


class Server:
    """The site served on this machine as web/tools/serve.py serves it, in a
    thread; it can hold the game's WebAssembly back until let through."""

    def __init__(self, site):
        self.core_let_through = threading.Event()
        self.core_let_through.set()
        let_through = self.core_let_through

        class Handler(site_server.Handler):
            def send_head(self):
                if self.path.split("?")[0].endswith("/kestrava-core.wasm"):
                    let_through.wait(60)
                return super().send_head()

        self.httpd = site_server.Server(("127.0.0.1", 0), functools.partial(Handler, directory=site))
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.address = f"http://127.0.0.1:{self.httpd.server_address[1]}/"

    def hold_core(self):
        self.core_let_through.clear()

    def let_core_through(self):
        self.core_let_through.set()

    def terminate(self):
        self.core_let_through.set()
        self.httpd.shutdown()
        self.httpd.server_close()


def serve():
    server = Server(SITE)
    return server, server.address


def browser(downloads, width, height):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--autoplay-policy=no-user-gesture-required", f"--window-size={width},{height}",
                 "--user-data-dir=" + os.path.join(WORK, "profile"), "--lang=ja"):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    # The page's own size, without the browser's frame.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
    return driver


class Player:
    def __init__(self, driver):
        self.d = driver

    def window(self, screen, timeout=30):
        def shown(d):
            found = d.find_elements(By.CSS_SELECTOR, f'.window[data-screen="{screen}"]')
            return found[0] if found and found[0].is_displayed() else False
        try:
            return WebDriverWait(self.d, timeout, poll_frequency=0.05).until(shown)
        except Exception:
            shown_now = [e.get_attribute("data-screen") for e in self.d.find_elements(By.CSS_SELECTOR, ".window") if e.is_displayed()]
            fail(f"{screen} was not shown; shown: {shown_now}")

    def control(self, screen, name):
        return self.window(screen).find_element(By.CSS_SELECTOR, f'[data-control="{name}"]')

    def click(self, screen, name):
        el = self.control(screen, name)
        WebDriverWait(self.d, 10).until(lambda d: el.is_enabled())
        target = el.find_element(By.TAG_NAME, "input") if "choice" in el.get_attribute("class") else el
        target.click()

    def type(self, screen, name, text):
        el = self.control(screen, name)
        el.clear()
        el.send_keys(text)

    def choose(self, screen, name, item):
        Select(self.control(screen, name)).select_by_visible_text(item)

    def key(self, key):
        self.d.switch_to.active_element.send_keys(key)

    def text(self, screen, name):
        return self.control(screen, name).text

    def shot(self, name):
        os.makedirs(SHOTS, exist_ok=True)
        time.sleep(0.3)  # the fonts and the last frame's pictures
        self.d.save_screenshot(os.path.join(SHOTS, name + ".png"))


def play_moves(p, moves, size):
    """Plays the moves in the page, each once its screen is shown."""
    for what, screen, *rest in moves:
        p.window(screen)
        if what == "shot":
            if screen == "Fighting":
                time.sleep(1.0)  # a few blows in
            p.shot(f"{screen}-{size}")
        elif what == "click":
            p.click(screen, rest[0])
        elif what == "key":
            p.key(getattr(Keys, rest[0].upper()))
        elif what == "type":
            p.type(screen, *rest)
        elif what == "choose":
            p.choose(screen, *rest)
        elif what == "bout":
            WebDriverWait(p.d, 120, poll_frequency=0.1).until(
                lambda drv: not drv.find_elements(By.CSS_SELECTOR, f'.window[data-screen="{screen}"]'))


def start_monster(p, size):
    """From the title through the opening to the main screen."""
    play_moves(p, OPENING + NEW_MONSTER, size)


def native_save(moves, name, seed):
    """The save the native console leaves after the moves."""
    folder = tempfile.mkdtemp(prefix="kestrava-browser-native-")
    script = os.path.join(folder, "moves.in")
    with open(script, "w", encoding="utf-8") as f:
        f.write(moves)
    out = subprocess.run([CONSOLE, "--dir", os.path.join(folder, "player"), "--seed", str(seed), script],
                         capture_output=True, text=True)
    if "error" in out.stdout:
        fail("the native console refused a move:\n" + out.stdout)
    with open(os.path.join(folder, "player", name + ".kst"), "rb") as f:
        data = f.read()
    shutil.rmtree(folder)
    return data


# A monster the desktop game made and saved, to be imported in the browser.
DESKTOP_NAME = "ポチ"
DESKTOP_MOVES = console_script([
    ("click", "Title", "Command1"),
    ("key", "Openings", "Escape"),
    ("type", "NewMonsters", "TextName", DESKTOP_NAME),
    ("choose", "NewMonsters", "ComboKind", "竜族"),
    ("click", "NewMonsters", "Command1"),
]) + """set Money 4321
click BringUp.Save
"""


def title_picture(d):
    return d.execute_script("""return Array.from(document.querySelectorAll('.window[data-screen="Title"] canvas'))
        .some(function (c) { return c.dataset.picture && c.dataset.picture !== '0' && c.width > 0; })""")


def title_look(d):
    """How the title's window looks: its elements with their places, texts
    and styles, and its canvases' pixels (not the ids they were drawn from)."""
    return d.execute_script("""
        const w = document.querySelector('.window[data-screen="Title"]');
        if (!w) return null;
        const copy = w.cloneNode(true);
        copy.querySelectorAll('canvas').forEach(function (c) { delete c.dataset.picture; });
        return [copy.outerHTML].concat(Array.from(w.querySelectorAll('canvas'), function (c) {
            return c.width + 'x' + c.height + ':' + (c.width && c.height ? c.toDataURL() : '');
        }));""")


def core_frame(d):
    return d.execute_script("return typeof window.kestravaCoreFrame === 'number'")


def title_drawn_ahead(d, p, server, load, while_held=None):
    """Loads the page with the game's core held back: the title, drawn ahead
    from the core's frame written when the site was built, is on the screen
    with its picture; then, once the core is let through, the core's own
    title must look the same."""
    server.hold_core()
    try:
        load()
        p.window("Title")
        if core_frame(d):
            fail("the core drew the title while it was held back")
        if not title_picture(d):
            fail("the title drawn ahead shows no picture")
        ahead = title_look(d)
        if while_held:
            while_held()
    finally:
        server.let_core_through()
    WebDriverWait(d, 30, poll_frequency=0.05).until(core_frame)
    drawn = title_look(d)
    if drawn != ahead:
        def where(a, b):
            at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            return f"ahead: …{a[max(0, at - 80):at + 80]}\ncore:  …{b[max(0, at - 80):at + 80]}"
        fail("the title drawn ahead differs from the core's:\n" + "\n".join(
            where(a, b) for a, b in zip(ahead, drawn) if a != b))


def play(address, downloads, server):
    d = browser(downloads, 1280, 800)
    p = Player(d)
    try:
        # The core is held back and the rest of the game's data does not
        # come at first: the title is drawn ahead, with its picture, and the
        # player's first click waits behind the progress bar, for the core
        # and then for the data.
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": ["*kestrava-rest.data"]})

        def click_while_held():
            play_moves(p, MOVES[1:2], "1280x800")  # the title's shot is taken after the reload
            if not d.find_element(By.ID, "loading").is_displayed() or d.find_elements(By.CSS_SELECTOR, '.window[data-screen="Openings"]'):
                fail("the click on the title drawn ahead did not wait for the core")

        title_drawn_ahead(d, p, server, lambda: d.get(address + "?seed=7"), click_while_held)
        WebDriverWait(d, 10).until(lambda drv: "読みこめません" in drv.find_element(By.ID, "message").text)
        if not d.find_element(By.ID, "loading").is_displayed() or d.find_elements(By.CSS_SELECTOR, '.window[data-screen="Openings"]'):
            fail("the click on the title did not wait for the rest of the data")
        d.execute_cdp_cmd("Network.setBlockedURLs", {"urls": []})
        play_moves(p, MOVES[2:-1], "1280x800")
        if NAME not in p.text("BringUp", "MName"):
            fail("the main screen does not name " + NAME)
        if d.find_element(By.ID, "message").text:
            fail("a message is left once the data has come: " + d.find_element(By.ID, "message").text)
        p.click("BringUp", "Save")
        WebDriverWait(d, 10).until(lambda drv: "保存完了" in p.text("BringUp", "Labeling"))
        # The browser's store has the save once the page says nothing is left to write.
        WebDriverWait(d, 10).until(lambda drv: drv.execute_script("return window.kestravaStored && window.kestravaStored()"))

        # A player who has saved, with the battles at まっくす, sees the same
        # title drawn ahead as the core draws for them.
        title_drawn_ahead(d, p, server, d.refresh)
        play_moves(p, [MOVES[0]], "1280x800")
        p.click("Title", "Command2")
        p.window("MonsterLoad")
        saves = Select(p.control("MonsterLoad", "Saves"))
        wanted = [o.text for o in saves.options if o.text.startswith(NAME)]
        if not wanted:
            fail("the save list after a reload does not hold " + NAME)
        saves.select_by_visible_text(wanted[0])
        p.control("MonsterLoad", "Saves").send_keys(Keys.ENTER)
        p.window("BringUp")
        if NAME not in p.text("BringUp", "MName"):
            fail("the loaded monster is not " + NAME)

        d.find_element(By.ID, "export").click()
        path = os.path.join(downloads, NAME + ".kst")
        WebDriverWait(d, 20).until(lambda drv: os.path.exists(path) and not os.path.exists(path + ".crdownload"))
        with open(path, "rb") as f:
            exported = f.read()

        # A save made by the desktop game, imported, listed and loaded.
        made = os.path.join(WORK, DESKTOP_NAME + ".kst")
        with open(made, "wb") as f:
            f.write(native_save(DESKTOP_MOVES, DESKTOP_NAME, 3))
        picker = d.find_element(By.ID, "import-file")
        d.execute_script("arguments[0].hidden = false", picker)
        picker.send_keys(made)
        WebDriverWait(d, 10).until(lambda drv: "読みこみました" in drv.find_element(By.ID, "message").text)
        d.execute_script("arguments[0].hidden = true", picker)
        p.click("BringUp", "Extras")  # the word about the import goes with the next move
        p.window("ExtrasS")
        if d.find_element(By.ID, "message").is_displayed():
            fail("the word about the import stayed after the next move")
        d.refresh()
        p.window("Title")
        p.click("Title", "Command2")
        p.window("MonsterLoad")
        saves = Select(p.control("MonsterLoad", "Saves"))
        listed = [o.text for o in saves.options if o.text.startswith(DESKTOP_NAME)]
        if not listed:
            fail("the imported save is not listed: " + str([o.text for o in saves.options]))
        saves.select_by_visible_text(listed[0])
        p.control("MonsterLoad", "Saves").send_keys(Keys.ENTER)
        p.window("BringUp")
        if DESKTOP_NAME not in p.text("BringUp", "MName") or "4321" not in p.text("BringUp", "Label7"):
            fail("the imported monster did not load as the desktop game saved it")
        return exported
    finally:
        d.quit()


def phone_shots(address):
    # A phone held sideways: the same game, fitted to 844 × 390.
    shutil.rmtree(os.path.join(WORK, "profile"), ignore_errors=True)
    d = browser(WORK, 844, 390)
    p = Player(d)
    try:
        d.get(address + "?seed=7")
        start_monster(p, "844x390")
        play_moves(p, TO_THE_ARENA, "844x390")
    finally:
        d.quit()


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    downloads = os.path.join(WORK, "downloads")
    os.makedirs(downloads)
    server, address = serve()
    try:
        exported = play(address, downloads, server)
        phone_shots(address)
    finally:
        server.terminate()
    native = native_save(console_script(MOVES), NAME, 7)
    if exported != native:
        fail(f"the exported save ({len(exported)} bytes) differs from the native console's ({len(native)} bytes)")
    print(f"browser test passed: the exported {NAME}.kst is the native console's, {len(native)} bytes; "
          f"{DESKTOP_NAME}.kst from the native console was imported and loaded; screenshots in {SHOTS}")


if __name__ == "__main__":
    main()
