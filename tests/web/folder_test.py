#!/usr/bin/python3
"""The player's folder in the browser, where nothing may be lost, whatever the
tab, the store or the file does:

    folder_test.py [--engine ENGINE] [--only CASE,...] SITE NATIVE_CONSOLE WORK

Each case plays the site in a browser of its own (a fresh profile) and
checks what the player sees and what the browser's store holds afterwards:

- a second tab plays nothing and never writes, even when asked to import;
- without Web Locks (a page that is not a secure context) nothing plays;
- a store that is full is said so, asked again, and takes the save once
  there is room;
- a tab reloaded right after 保存 asks first; reloaded at any moment after
  it, a hundred times, the store holds the old save or the new one, whole;
- imports are read by the game before they are kept, asked about before
  they replace a save, kept beside it under another name if the player
  says so, and refused with their reason when broken or too large;
- a store that cannot be read starts no game, and keeps what it holds;
- a backup holds every file under its own name: cleared and restored, the
  store is byte for byte what it was, and the desktop game loads it;
- after 終了 the page offers another game, and the folder's tools work.

Cases that need a browser's own controls (its store's quota, a store that
fails to read) run in Chromium only; the others in any engine.
"""
import argparse
import base64
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from engines import SiteServer, open_browser  # noqa: E402
from player import DESKTOP_MOVES, DESKTOP_NAME, Failure, Player, console_folder, control_css  # noqa: E402

NAME = "ヒナタ"
ODD_NAME = "A:B?*|<>"  # a name a browser would change in a download's file name

# ---- the store, as the browser holds it ------------------------------------

# Every file of the player's folder the store holds: {path: bytes}.
READ_STORE = """
return new Promise(function (resolve, reject) {
  const open = indexedDB.open('/player');
  open.onerror = function () { reject(open.error); };
  open.onsuccess = function () {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve({}); return; }
    const files = {};
    const tx = db.transaction('FILE_DATA', 'readonly');
    tx.objectStore('FILE_DATA').openCursor().onsuccess = function (e) {
      const at = e.target.result;
      if (!at) return;
      const c = at.value && at.value.contents;
      if (c && ArrayBuffer.isView(c)) {
        let s = '';
        for (const b of new Uint8Array(c.buffer, c.byteOffset, c.byteLength)) s += String.fromCharCode(b);
        files[String(at.key).replace(/^\\/player\\//, '')] = btoa(s);
      }
      at.continue();
    };
    tx.oncomplete = function () { db.close(); resolve(files); };
    tx.onabort = function () { db.close(); reject(tx.error || new Error('the reading was aborted')); };
  };
});
"""


def stored(p):
    return {path: base64.b64decode(b) for path, b in p.js_async(READ_STORE).items()}


def tool_usable(p, name):
    return p.js("const b = document.getElementById(arguments[0]); return !!b && !b.disabled && b.offsetParent !== null;", name)


def running(p):
    """The game's own title has been drawn (not only the one drawn ahead)."""
    return p.js("return typeof window.kestravaCoreFrame === 'number' && !!document.querySelector('.window[data-screen=\"Title\"]')")


def check(ok, what):
    if not ok:
        raise Failure(what)


# ---- moves --------------------------------------------------------------------

def start(pl, url):
    pl.p.goto(url)
    pl.window("Title")
    pl.p.wait(lambda: running(pl.p), 60, "the game to run")


def new_monster(pl, name=NAME, species="鳥族"):
    pl.click("Title", "Command1")
    pl.window("Openings")
    pl.key("Escape")
    pl.type("NewMonsters", "TextName", name)
    pl.choose("NewMonsters", "ComboKind", species)
    pl.click("NewMonsters", "Command1")
    pl.window("BringUp")


def save(pl):
    pl.click("BringUp", "Save")
    pl.p.wait(lambda: "保存完了" in pl.text("BringUp", "Labeling"), 10, "保存完了")
    pl.wait_stored()


def load(pl, name):
    pl.click("Title", "Command2")
    pl.window("MonsterLoad")
    wanted = [i for i in pl.items("MonsterLoad", "Saves") if i.startswith(name + "　") or i == name]
    check(wanted, f"the save list does not hold {name}: {pl.items('MonsterLoad', 'Saves')}")
    pl.activate("MonsterLoad", "Saves", wanted[0])
    pl.window("BringUp")
    check(name in pl.text("BringUp", "MName"), f"the loaded monster is not {name}")


def pass_day(pl):
    pl.click("BringUp", "BringMenu")
    pl.click("EMenu1", "GO")
    pl.window("BringUp")


def import_files(pl, paths):
    check(tool_usable(pl.p, "import"), "インポート is not offered")
    pl.p.set_files("#import-file", paths)


# The page's question on top (the last window of its own that is open).
ON_TOP = "const open = document.querySelectorAll('dialog.page-window.ask[open]'); const top = open[open.length - 1];"


def question(pl):
    """The text of the page's question on top, once there is one."""
    pl.p.wait(lambda: pl.p.js(ON_TOP + "return !!top;"), 10, "a question")
    return pl.p.js(ON_TOP + "return top.querySelector('.body p').innerText;")


def answer(pl, button, typed=None):
    """Answers the page's question with the button of that caption, having
    typed the text given into it."""
    question(pl)
    if typed is not None:
        pl.p.js(ON_TOP + "top.querySelector('input').id = 'kestrava-typed';")
        pl.p.type_text("#kestrava-typed", typed)
    pl.p.js(ON_TOP + """const want = arguments[0];
        const b = Array.from(top.querySelectorAll('button')).find(function (b) { return b.textContent === want; });
        if (!b) throw new Error('no button ' + want);
        b.click();""", button)


def no_question(pl):
    return pl.p.js(ON_TOP + "return !top;")


# ---- the cases -------------------------------------------------------------------

def second_tab(t):
    """A tab opened while another plays says so, offers nothing to import,
    and never writes: the playing tab's saves stay."""
    first = t.player()
    start(first, t.url())
    second = Player(t.browser.new_page(), t.shots)
    second.p.goto(t.url())
    second.p.wait(lambda: "ほかのタブ" in second.said(), 60, "the second tab to say another tab plays")
    check(not second.p.js("return document.querySelectorAll('.window').length"), "the second tab shows the game")
    new_monster(first)
    save(first)
    before = stored(first.p)
    check(f"{NAME}.kst" in before, "the first tab's save is not in the store")
    # Files put into the second tab's picker, as an import would.
    second.p.set_files("#import-file", [t.desktop_save])
    time.sleep(1.5)
    check(stored(second.p) == before, f"the second tab changed the store: it holds {sorted(stored(second.p))}")
    check(not tool_usable(second.p, "import"), "the second tab offers インポート")
    second.shot("second-tab")


def no_locks(t):
    """On a page that is not a secure context there are no Web Locks: two
    tabs could not tell each other apart, so nothing plays."""
    pl = t.player()
    pl.p.goto(t.url(host="kestrava.test"))
    check(not pl.p.js("return window.isSecureContext"), "kestrava.test was taken for a secure context")
    pl.p.wait(lambda: "localhost" in pl.said(), 60, "the page to say why it does not play")
    check(not pl.p.js("return document.querySelectorAll('.window').length"), "the game plays without a lock")
    check(not tool_usable(pl.p, "import"), "インポート is offered without a lock")
    pl.shot("no-locks")


# A script that runs before the page's own: the browser's store fails as
# Chromium's fails when a site's quota is used up (a write transaction
# aborted with a QuotaExceededError) while window.kestravaStoreFull is true.
# (Chromium's own quota override leaves IndexedDB's writes alone.)
FULL_STORE = """
(function () {
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (names, mode) {
    const tx = transaction.apply(this, arguments);
    if (mode === 'readwrite' && window.kestravaStoreFull) {
      Object.defineProperty(tx, 'error', {get: function () { return new DOMException('The quota has been exceeded.', 'QuotaExceededError'); }});
      queueMicrotask(function () { tx.abort(); });
    }
    return tx;
  };
})();
"""


def full_store(t):
    """A full store is said so, the change is kept and written once there is room."""
    t.browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FULL_STORE})
    pl = t.player()
    start(pl, t.url())
    new_monster(pl)
    pl.p.js("window.kestravaStoreFull = true")
    pl.click("BringUp", "Save")
    pl.p.wait(lambda: "いっぱい" in pl.message(), 20, "the page to say the store is full")
    check(pl.p.js("return document.getElementById('saving').innerText") == "保存できていません", "the page does not show the save is not kept")
    check(f"{NAME}.kst" not in stored(pl.p), "a save reached a full store")
    pl.shot("store-full")
    pl.p.js("window.kestravaStoreFull = false")
    pl.wait_stored()
    check(f"{NAME}.kst" in stored(pl.p), "the save was not written once there was room")
    check("いっぱい" not in pl.message(), "the word about the full store stayed")


# Whether the page would ask before the tab is closed or reloaded now: its
# beforeunload handler cancels the event.
ASKS_BEFORE_LEAVING = """
const e = new Event('beforeunload', {cancelable: true});
window.dispatchEvent(e);
return e.defaultPrevented;
"""


def reload_right_after_saving(t):
    """Until the store holds the save, the page shows it is saving and asks
    before the tab goes; then it lets it go, and the save is kept."""
    pl = t.player()
    start(pl, t.url())
    new_monster(pl)
    check(not pl.p.js(ASKS_BEFORE_LEAVING), "the page asks before leaving with nothing to save")
    # In the moment after the click, while the store writes (a few ms).
    at_once = pl.p.js("""document.querySelector('.window[data-screen="BringUp"] [data-control="Save"]').click();
        const mark = document.getElementById('saving');
        const asks = (function () {""" + ASKS_BEFORE_LEAVING + """})();
        return [!!mark && !mark.hidden, mark ? mark.innerText : '', asks];""")
    check(at_once[:2] == [True, "保存中…"], f"保存中… was not shown while the save was on its way: {at_once}")
    check(at_once[2], "the page does not ask before leaving while the save is on its way")
    pl.wait_stored()
    check(not pl.p.js(ASKS_BEFORE_LEAVING), "the page still asks once the save is kept")
    pl.p.reload()
    start(pl, t.url())
    check(f"{NAME}.kst" in stored(pl.p), "the save was lost")


def alert_of(d):
    try:
        return d.switch_to.alert
    except Exception:
        return None


def saved_day(save):
    """The day a whole save holds (its first line's twelfth value), or
    nothing when the save is not whole."""
    try:
        lines = save.decode("cp932").split("\r\n")
    except UnicodeDecodeError:
        return None
    if len(lines) != 12 or lines[-1] != "":
        return None
    return int(lines[0].split(",")[11])


def reloads_at_random(t, rounds=100):
    """Reloaded at any moment after 保存, the store holds the old save or the
    new one, whole, never neither."""
    pl = t.player()
    start(pl, t.url())
    new_monster(pl)
    save(pl)
    d = t.browser.driver
    rng = random.Random(7)
    old = stored(pl.p)[f"{NAME}.kst"]
    outcomes = {"old": 0, "new": 0}
    for i in range(rounds):
        pass_day(pl)
        # In the click's own moment (-1), or a few ms later, while the store
        # writes, or once it is done.
        delay = rng.choice([-1, -1, 0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144])
        pl.p.js("""window.kestravaRound = true;
            document.querySelector('.window[data-screen="BringUp"] [data-control="Save"]').click();
            if (arguments[0] < 0) location.reload();
            else setTimeout(function () { location.reload(); }, arguments[0]);""", delay)
        # Whatever the page asks before it goes is answered: reload.
        deadline = time.time() + 20
        while True:
            check(time.time() < deadline, f"round {i + 1}: the page did not reload")
            a = alert_of(d)
            if a:
                a.accept()
                continue
            try:
                if pl.p.js("return window.kestravaRound === undefined") and running(pl.p):
                    break
            except Exception:
                pass
            time.sleep(0.02)
        now = stored(pl.p).get(f"{NAME}.kst")
        check(now is not None, f"round {i + 1}: the store holds no save at all")
        day, old_day = saved_day(now), saved_day(old)
        check(day is not None, f"round {i + 1}: the save in the store is not whole")
        check(now == old or day == old_day + 1, f"round {i + 1}: the store holds neither the last save nor the new one")
        outcomes["old" if now == old else "new"] += 1
        old = now
        load(pl, NAME)
    print(f"reloads: {rounds}; the store held the save just made {outcomes['new']} times, the one before {outcomes['old']} times")
    t.figures["reloads"] = outcomes


def imports(t):
    """Imports are checked by the game and asked about before they replace a save."""
    pl = t.player()
    start(pl, t.url())
    work = tempfile.mkdtemp(prefix="kestrava-imports-")

    def file_named(name, data):
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    with open(t.desktop_save, "rb") as f:
        pochi = f.read()
    # Broken and too large: refused with the reason, never stored.
    import_files(pl, [file_named("ポチ.kst", pochi[: len(pochi) // 2])])
    pl.p.wait(lambda: "セーブデータとして読みこめません" in pl.message(), 10, "the broken save to be refused")
    huge = os.path.join(work, "大きい.kst")
    with open(huge, "wb") as f:
        f.truncate(64 << 20)
    import_files(pl, [huge])
    pl.p.wait(lambda: "大きすぎます（64KBまで）" in pl.message(), 10, "the huge save to be refused")
    check(stored(pl.p) == {}, "a refused file reached the store")
    # A save made by the desktop game, kept.
    import_files(pl, [file_named("ポチ.kst", pochi)])
    pl.p.wait(lambda: "読みこみました" in pl.message(), 10, "the save to come in")
    pl.wait_stored()
    check(stored(pl.p).get("ポチ.kst") == pochi, "the imported save is not in the store byte for byte")
    # The same monster again, under the name a second download gets: asked about.
    other = pochi.replace(b"4321", b"9999")
    again = file_named("ポチ (1).kst", other)
    import_files(pl, [again])
    check("「ポチ」のセーブデータ" in question(pl), "the import that would replace ポチ was not asked about")
    pl.shot("import-asks")
    answer(pl, "読みこまない")
    time.sleep(0.5)
    check(stored(pl.p).get("ポチ.kst") == pochi and set(stored(pl.p)) == {"ポチ.kst"}, "a refused replacement changed the store")
    import_files(pl, [again])
    question(pl)
    answer(pl, "別の名前で残す")
    question(pl)
    answer(pl, "決定", typed="ポチ")
    check("ほかの名前" in pl.p.js(ON_TOP + "return top.querySelector('.problem').innerText;"), "a name that has a save was taken")
    answer(pl, "決定", typed="ポチ二世")
    pl.p.wait(lambda: "読みこみました" in pl.message(), 10, "the monster to come in under another name")
    pl.wait_stored()
    now = stored(pl.p)
    check(now.get("ポチ.kst") == pochi, "the monster already there was changed")
    check("ポチ二世.kst" in now and "ポチ二世".encode("cp932") in now["ポチ二世.kst"], "the monster kept beside did not take its new name")
    import_files(pl, [again])
    question(pl)
    answer(pl, "置き換える")
    pl.p.wait(lambda: stored(pl.p).get("ポチ.kst") == other, 10, "the save to be replaced")
    load(pl, "ポチ")
    check("9999" in pl.text("BringUp", "Label7"), "the replaced monster is not the one imported")
    shutil.rmtree(work)


def failed_read(t):
    """A store that cannot be read at the start starts no game, and what it
    holds stays."""
    pl = t.player()
    start(pl, t.url())
    new_monster(pl)
    save(pl)
    before = stored(pl.p)
    d = t.browser.driver
    # The next page's first reading transaction fails, as a broken store's does.
    script = d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
        (function () {
          const transaction = IDBDatabase.prototype.transaction;
          let failed = false;
          IDBDatabase.prototype.transaction = function (names, mode) {
            if (!failed && (mode === undefined || mode === 'readonly')) {
              failed = true;
              throw new DOMException('The database connection is closing.', 'InvalidStateError');
            }
            return transaction.apply(this, arguments);
          };
        })();"""})
    pl.p.reload()
    pl.p.wait(lambda: "読めませんでした" in pl.said(), 30, "the page to say the store could not be read")
    check(not pl.p.js("return document.querySelectorAll('.window').length"), "the game plays on a folder it could not read")
    pl.shot("store-unreadable")
    d.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})
    time.sleep(1)
    check(stored(pl.p) == before, "the store changed after it could not be read")


def backup(t):
    """A backup holds every file under its own name; cleared and restored, the
    store is what it was, and the desktop game plays from it."""
    pl = t.player()
    start(pl, t.url())
    new_monster(pl)
    pl.click("BringUp", "MFace")
    pl.click("PictureEntry", "Ready1")
    pl.window("BringUp")
    pl.click("BringUp", "Extras")
    pl.click("ExtrasS", "OptionD")
    pl.click("ExtrasS", "Command1")
    save(pl)
    pl.click("BringUp", "End")
    pl.p.wait(lambda: "終了しました" in pl.said(), 10, "the page to say the game ended")
    pl.shot("ended")
    pl.p.js("Array.from(document.querySelectorAll('#panel button')).find(function (b) { return b.textContent === 'もう一度遊ぶ'; }).click()")
    pl.window("Title")
    new_monster(pl, ODD_NAME)
    pl.click("BringUp", "MFace")
    pl.click("PictureEntry", "Ready2")
    pl.window("BringUp")
    save(pl)
    # A skill the player made, from the desktop game's folder.
    skill = os.path.join(t.work, "OR大技.kss")
    shutil.copy(os.path.join(t.data, "Skill", "正拳突き.kss"), skill)
    import_files(pl, [skill])
    pl.p.wait(lambda: "読みこみました" in pl.message(), 10, "the skill to come in")
    pl.wait_stored()
    before = stored(pl.p)
    expected = {f"{NAME}.kst", f"{NAME}.gif", f"{ODD_NAME}.kst", f"{ODD_NAME}.gif", "Config.ksc", "Skill/OR大技.kss"}
    check(set(before) == expected, f"the store holds {sorted(before)}")
    pl.p.click("#backup")
    backup_name = pl.p.wait(lambda: [n for n in pl.p.downloads() if n.startswith("kestrava-backup-") and n.endswith(".zip")], 20,
                            "the backup")[0]
    inside = pl.zip_download(lambda n: n == backup_name)
    check(inside == before, f"the backup holds {sorted(inside)}, not the store's files byte for byte")
    path = os.path.join(t.work, "backup.zip")
    with open(path, "wb") as f:
        f.write(pl.p.downloads()[backup_name])
    # The storage view says when the last backup was made, and empties the store.
    pl.p.click("#storage")
    pl.p.wait(lambda: "最後のバックアップ" in pl.p.js("return document.querySelector('dialog.storage').innerText"), 10, "the last backup")
    pl.shot("storage-view")
    remove = """const b = Array.from(document.querySelectorAll('dialog.storage button')).find(function (b) { return b.textContent === '消す'; });
        if (b) b.click();
        return !!b;"""
    while pl.p.js(remove):
        check("消したものは戻せません" in question(pl), "removing was not asked about")
        answer(pl, "消す")
        pl.wait_stored()
    pl.p.js("document.querySelector('dialog.storage').close()")
    check(stored(pl.p) == {}, f"the store still holds {sorted(stored(pl.p))}")
    pl.p.reload()
    start(pl, t.url())
    import_files(pl, [path])
    pl.p.wait(lambda: "読みこみました" in pl.message(), 20, "the backup to come in")
    pl.wait_stored()
    check(stored(pl.p) == before, "the restored store differs from the backup")
    # Restored again over itself: every file asked about, or all at once.
    import_files(pl, [path])
    question(pl)
    answer(pl, "これからもすべて置き換える")
    pl.p.wait(lambda: "読みこみました" in pl.message(), 20, "the backup to come in again")
    check(no_question(pl), "a question stayed after すべて置き換える")
    load(pl, ODD_NAME)
    check(pl.p.js("return document.querySelector(arguments[0] + ' canvas').width > 0", control_css("BringUp", "MFace")),
          "the monster of the odd name lost its picture")
    # The same backup in the desktop game's folder.
    folder = tempfile.mkdtemp(prefix="kestrava-desktop-restore-")
    with zipfile.ZipFile(path) as z:
        z.extractall(folder)
    for name in (NAME, ODD_NAME):
        script = os.path.join(folder, "load.in")
        with open(script, "w", encoding="utf-8") as f:
            f.write(f"click Title.Command2\ntype MonsterLoad.MonsterName {name}\nclick MonsterLoad.Command1\n"
                    "get BringUp.MName\nget BringUp.MFace.picture\n")
        out = subprocess.run([t.console, "--dir", folder, "--seed", "1", script], capture_output=True, text=True).stdout
        check(f"{name}\nok\n{name}.gif" in out, f"the desktop game did not load {name} with its picture from the backup:\n{out}")
    shutil.rmtree(folder)


def earlier_store(t):
    """Saves an earlier version of the page kept (signed bytes, a folder's
    own record) are read as they are."""
    pl = t.player()
    start(pl, t.url())
    with open(t.desktop_save, "rb") as f:
        pochi = f.read()
    pl.p.js_async("""const b64 = arguments[0];
    return new Promise(function (resolve, reject) {
      const open = indexedDB.open('/player');
      open.onsuccess = function () {
        const tx = open.result.transaction('FILE_DATA', 'readwrite');
        const files = tx.objectStore('FILE_DATA');
        const bytes = Uint8Array.from(atob(b64), function (c) { return c.charCodeAt(0); });
        files.put({timestamp: new Date(), mode: 16877}, '/player/Skill');
        files.put({timestamp: new Date(), mode: 33206, contents: new Int8Array(bytes.buffer)}, '/player/ポチ.kst');
        tx.oncomplete = function () { open.result.close(); resolve(); };
        tx.onabort = function () { reject(tx.error); };
      };
    });""", base64.b64encode(pochi).decode())
    pl.p.reload()
    start(pl, t.url())
    load(pl, "ポチ")
    check("4321" in pl.text("BringUp", "Label7"), "the monster of the earlier store did not load as it was saved")


def waits_for_the_core(t):
    """While the core is on its way (the title drawn ahead), nothing of the
    player's folder is offered."""
    t.server.hold("*/kestrava-core.wasm")
    p = t.browser.page()
    try:
        p.goto(t.url())
        Player(p, t.shots).window("Title")
        check(not running(p), "the core drew the title while it was held back")
        for tool in ("import", "backup", "storage"):
            check(not tool_usable(p, tool), f"{tool} is offered before the game has come")
    finally:
        t.server.let_through()
    p.wait(lambda: tool_usable(p, "import"), 60, "インポート to be offered once the game runs")


CASES = {
    "second_tab": second_tab,
    "no_locks": no_locks,
    "full_store": full_store,
    "reload_right_after_saving": reload_right_after_saving,
    "reloads_at_random": reloads_at_random,
    "imports": imports,
    "failed_read": failed_read,
    "backup": backup,
    "waits_for_the_core": waits_for_the_core,
    "earlier_store": earlier_store,
}
CHROMIUM_ONLY = {"full_store", "reloads_at_random", "failed_read"}


class Trial:
    """One case: its own browser on the site, and where it writes."""

    def __init__(self, engine, server, work, console, data, desktop_save, figures):
        self.engine, self.server, self.work, self.console, self.data = engine, server, work, console, data
        self.desktop_save, self.figures = desktop_save, figures
        self.shots = os.path.join(work, "screenshots")
        hosts = ["kestrava.test"]
        self.browser = open_browser(engine, os.path.join(work, "browser"), 1280, 800, hosts=hosts)

    def url(self, host="127.0.0.1"):
        return self.server.url("?seed=7", host=host)

    def player(self):
        return Player(self.browser.page(), self.shots)


def main():
    # Ended from outside (ctest's time limit), the browsers are closed all the same.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAILED: ended from outside"))
    ap = argparse.ArgumentParser()
    ap.add_argument("--engine", default="chromium")
    ap.add_argument("--only", default="")
    ap.add_argument("site")
    ap.add_argument("console")
    ap.add_argument("work")
    args = ap.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    data = os.path.join(os.path.dirname(os.path.dirname(args.console)), "share", "kestrava")
    desktop = console_folder(args.console, DESKTOP_MOVES, 3)
    desktop_save = os.path.join(args.work, DESKTOP_NAME + ".kst")
    shutil.copy(os.path.join(desktop, DESKTOP_NAME + ".kst"), desktop_save)
    shutil.rmtree(os.path.dirname(desktop))
    names = [n for n in (args.only.split(",") if args.only else CASES) if args.engine == "chromium" or n not in CHROMIUM_ONLY]
    server = SiteServer(args.site)
    failures, figures = [], {}
    try:
        for name in names:
            began = time.time()
            work = os.path.join(args.work, name)
            os.makedirs(work)
            t = Trial(args.engine, server, work, args.console, data, desktop_save, figures)
            try:
                CASES[name](t)
                print(f"ok {name} ({time.time() - began:.1f} s)", flush=True)
            except Exception as e:
                failures.append(name)
                print(f"FAILED {name}: {e}", flush=True)
                t.player().failed(name)
            finally:
                t.browser.close()
    finally:
        server.close()
    if failures:
        print("folder test failed: " + ", ".join(failures))
        sys.exit(1)
    print(f"folder test passed in {args.engine}: {', '.join(names)}")


if __name__ == "__main__":
    main()
