"""The player's moves on the game's windows, the same in every engine
(engines.py drives them), for the browser tests."""
import io
import os
import subprocess
import tempfile
import time
import zipfile


class Failure(Exception):
    """What a browser test found wrong, in words for the one who reads it."""


def window_css(screen):
    return f'.window[data-screen="{screen}"]'


def control_css(screen, name):
    return f'{window_css(screen)} [data-control="{name}"]'


def console_script(moves):
    """The moves as the console's commands: (what, screen, control, text),
    "bout" ticking a battle through."""
    lines = []
    for what, screen, *rest in moves:
        if what in ("click", "type", "choose"):
            lines.append(f"{what} {screen}.{' '.join(rest)}")
        elif what == "key":
            lines.append(f"key {screen} {rest[0]}")
        elif what == "bout":
            lines.append(f"tick {screen}.Timer1 100000")
    return "".join(line + "\n" for line in lines)


# A monster the desktop game made and saved (the native console plays it),
# to be brought into the browser: ポチ, a dragon with 4321 in money.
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


def console_folder(console, moves, seed):
    """The player's folder the native console leaves after the moves (a
    console script), in a folder of its own."""
    folder = tempfile.mkdtemp(prefix="kestrava-native-")
    script = os.path.join(folder, "moves.in")
    with open(script, "w", encoding="utf-8") as f:
        f.write(moves)
    out = subprocess.run([console, "--dir", os.path.join(folder, "player"), "--seed", str(seed), script],
                         capture_output=True, text=True)
    if "error" in out.stdout:
        raise Failure("the native console refused a move:\n" + out.stdout)
    return os.path.join(folder, "player")


# Whether an element is on the screen: there, not hidden, laid out and
# visible (as WebDriver's "displayed" judges it, near enough).
SHOWN = """
const el = typeof arguments[0] === 'string' ? document.querySelector(arguments[0]) : arguments[0];
if (!el || el.closest('[hidden]')) return false;
const style = getComputedStyle(el);
return el.getClientRects().length > 0 && style.visibility !== 'hidden' && style.display !== 'none';
"""


# Where the page's controls differ from the core's own description of them
# (its frame, asked for as the page asks for it): every shown screen's
# controls, their shown, enabled, checked, chosen, text and caption state.
# Nothing but a list of differences; empty when the page shows what the
# core says.
DIFFERS_FROM_CORE = """
const frame = JSON.parse(Module.ccall('kv_frame', 'string', [], []));
const diffs = [];
const differ = function (what, page, core) {
  if (JSON.stringify(page) !== JSON.stringify(core)) diffs.push(what + ': the page ' + JSON.stringify(page) + ', the core ' + JSON.stringify(core));
};
for (const s of frame.screens) {
  const w = document.querySelector('.window[data-screen="' + s.name + '"]');
  if (!s.visible) {
    if (w && !w.hidden) diffs.push(s.name + ': shown, but hidden in the core');
    continue;
  }
  if (!w || w.hidden) { diffs.push(s.name + ': not shown'); continue; }
  for (const c of s.controls) {
    if (c.type === 'timer') continue;
    const el = w.querySelector('[data-control="' + c.name + '"]');
    const at = s.name + '.' + c.name;
    if (!el) { diffs.push(at + ': missing'); continue; }
    differ(at + ' shown', !el.classList.contains('hidden'), c.visible);
    if (!c.visible) continue;
    const input = el.matches('.choice') ? el.querySelector('input') : el;
    if ('disabled' in input && c.type !== 'picture' && c.type !== 'image') differ(at + ' enabled', !input.disabled, c.enabled);
    if (c.type === 'option') differ(at + ' chosen', input.checked, c.chosen);
    if (c.type === 'check') differ(at + ' checked', input.checked, c.checked);
    if (c.type === 'option' || c.type === 'check') differ(at + ' caption', el.innerText.trim(), c.caption.trim());
    if (c.type === 'button' || c.type === 'label') differ(at + ' caption', el.textContent, c.caption);
    if (c.type === 'text') differ(at + ' text', el.value, c.text);
    if (c.type === 'combo' || c.type === 'list') {
      differ(at + ' items', Array.from(el.options, function (o) { return o.text; }), c.items);
      differ(at + ' chosen', el.selectedIndex, c.chosen);
    }
  }
}
return diffs;
"""


class Player:
    """The player's moves on the game's windows in one tab."""

    def __init__(self, page, shots):
        self.p = page
        self.shots = shots

    def shown(self, css):
        return self.p.js(SHOWN, css)

    def window(self, screen, timeout=30):
        try:
            self.p.wait(lambda: self.shown(window_css(screen)), timeout, f"{screen} to be shown")
        except TimeoutError:
            shown_now = self.p.js("""return Array.from(document.querySelectorAll('.window'))
                .filter(function (w) { return !w.hidden; }).map(function (w) { return w.dataset.screen; })""")
            raise Failure(f"{screen} was not shown; shown: {shown_now}") from None

    def click(self, screen, name):
        self.window(screen)
        css = control_css(screen, name)
        self.p.wait(lambda: self.p.js("""const el = document.querySelector(arguments[0]);
            return !!el && !el.disabled && !el.classList.contains('disabled');""", css), 10, f"{screen}.{name} to be enabled")
        # An option button or check box is clicked on its box.
        if self.p.js("return document.querySelector(arguments[0]).classList.contains('choice')", css):
            css += " input"
        self.p.click(css)

    def pointer_click(self, screen, name):
        """A click of the pointer itself on a control, not the control's own
        click: the page hears the pointer go down, which starts its sound."""
        self.window(screen)
        self.p.pointer_click(control_css(screen, name))

    def type(self, screen, name, text):
        self.window(screen)
        self.p.type_text(control_css(screen, name), text)

    def choose(self, screen, name, item):
        self.window(screen)
        self.p.choose(control_css(screen, name), item)

    def items(self, screen, name):
        return self.p.js("return Array.from(document.querySelector(arguments[0]).options, function (o) { return o.text; })",
                         control_css(screen, name))

    def activate(self, screen, name, item):
        """Picks the item of a list box and presses Enter on it."""
        self.choose(screen, name, item)
        self.p.focus(control_css(screen, name))
        self.p.press("Enter")

    def key(self, key):
        self.p.press(key)

    def text(self, screen, name):
        return self.p.js("return document.querySelector(arguments[0]).innerText", control_css(screen, name))

    def differences(self):
        """Where the page's controls show other than the core says (empty: none)."""
        return self.p.js(DIFFERS_FROM_CORE)

    def drawn_as_core(self, what, timeout=5):
        """Waits until every control shows what the core says, after a move."""
        try:
            self.p.wait(lambda: not self.differences(), timeout, "the page to show the core's state")
        except TimeoutError:
            raise Failure(f"after {what} the page shows other than the core: " + "; ".join(self.differences()[:6])) from None

    def zip_download(self, named, timeout=20):
        """{name: bytes} of the first zip the browser downloaded whose file
        name passes named, once it reads whole (a browser may show a
        download's file before all of it is written)."""
        def whole():
            for name, data in self.p.downloads().items():
                if not named(name):
                    continue
                try:
                    with zipfile.ZipFile(io.BytesIO(data)) as z:
                        if z.testzip() is None:
                            return {i.filename: z.read(i) for i in z.infolist()}
                except zipfile.BadZipFile:
                    pass
            return None
        return self.p.wait(whole, timeout, "a whole zip downloaded")

    def message(self):
        """The word over the game."""
        return self.p.js("return document.getElementById('message').innerText")

    def said(self):
        """What the page says in place of the game, or over it."""
        return self.p.js("""return Array.from(document.querySelectorAll('#panel, #message'))
            .filter(function (e) { return !e.hidden; }).map(function (e) { return e.innerText; }).join(' ');""")

    def wait_stored(self, timeout=30):
        """Until the page shows nothing left to write to the browser's store."""
        self.p.wait(lambda: self.p.js("const s = document.getElementById('saving'); return !s || s.hidden;"), timeout,
                    "the store to hold every change")

    def focused(self):
        """The screen and control that have the keyboard's focus."""
        return self.p.js("""const a = document.activeElement, w = a && a.closest('.window'), c = a && a.closest('[data-control]');
            return w && c ? w.dataset.screen + '.' + c.dataset.control : (a ? a.tagName : null);""")

    def shot(self, name):
        os.makedirs(self.shots, exist_ok=True)
        time.sleep(0.3)  # the fonts and the last frame's pictures
        self.p.screenshot(os.path.join(self.shots, name + ".png"))

    def failed(self, name):
        """What the page showed when the test failed, for the one who reads why."""
        try:
            self.shot("FAILED-" + name)
            print("the page at the failure: " + os.path.join(self.shots, "FAILED-" + name + ".png"))
        except Exception as e:
            print("no screenshot at the failure:", e)
