#!/usr/bin/python3
"""Plays the game's site in a browser engine, as a player would, and checks
what it shows and what it keeps:

    browser_test.py [--engine chromium|firefox|webkit] SITE NATIVE_CONSOLE WORK

The engines are driven through tests/web/engines.py, the same moves in each.
It serves SITE on this machine and opens it with seed 7, first with the core
held back and without the rest of the game's data: the title drawn ahead
shows its picture, the first click waits behind the progress bar, and once
the core is let through its own title looks the same; the click goes on
waiting until the data may come. It starts a new
monster by clicks and typed text, passes a day, sets the battles to まっくす,
fights a bout at the arena, goes home and saves; reloads the page, loads the
monster from the save list, and takes a backup, whose save must be byte for
byte the native console's save after the same moves with the same seed. Then it
imports a save the native console made and loads that monster. After the reload, too, the title drawn ahead must
look as the core draws it for a player who has saved. It writes
screenshots of the title, the main screen and a battle at 1280 × 800 and at
a phone's 844 × 390 into WORK/screenshots.
"""
import argparse
import os
import shutil
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
from player import DESKTOP_MOVES, DESKTOP_NAME, Player, console_folder, console_script, control_css, window_css  # noqa: E402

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
    ("click", "ExtrasS", "Check1"),
    ("click", "ExtrasS", "Command1"),
] + TO_THE_ARENA + [
    ("bout", "Fighting"),
    ("click", "GoingArena", "Command4"),
    ("click", "GoingTown", "ToTheHome"),
    ("click", "BringUp", "Save"),
]


def fail(what):
    print("FAILED: " + what)
    sys.exit(1)


def play_moves(pl, moves, size):
    """Plays the moves in the page, each once its screen is shown."""
    for what, screen, *rest in moves:
        pl.window(screen)
        if what == "shot":
            if screen == "Fighting":
                time.sleep(1.0)  # a few blows in
            pl.shot(f"{screen}-{size}")
        elif what == "click":
            pl.click(screen, rest[0])
        elif what == "key":
            pl.key(rest[0])
        elif what == "type":
            pl.type(screen, *rest)
        elif what == "choose":
            pl.choose(screen, *rest)
        elif what == "bout":
            pl.p.wait(lambda: not pl.p.js("return !!document.querySelector(arguments[0])", window_css(screen)),
                      120, f"the bout on {screen} to end", interval=0.1)
        if what in ("click", "key", "type", "choose"):
            # Every control shows what the core made of the move: the option
            # or box just clicked too, checked or not as the game says.
            pl.drawn_as_core(f"{what} {screen} {' '.join(rest)}")


def start_monster(pl, size):
    """From the title through the opening to the main screen."""
    play_moves(pl, OPENING + NEW_MONSTER, size)


def native_save(moves, name, seed):
    """The save the native console leaves after the moves."""
    folder = console_folder(CONSOLE, moves, seed)
    with open(os.path.join(folder, name + ".kst"), "rb") as f:
        data = f.read()
    shutil.rmtree(os.path.dirname(folder))
    return data


def title_picture(p):
    return p.js("""return Array.from(document.querySelectorAll('.window[data-screen="Title"] canvas'))
        .some(function (c) { return c.dataset.picture && c.dataset.picture !== '0' && c.width > 0; })""")


def title_look(p):
    """How the title's window looks: its elements with their places, texts
    and styles, and its canvases' pixels (not the ids they were drawn from)."""
    return p.js("""
        const w = document.querySelector('.window[data-screen="Title"]');
        if (!w) return null;
        const copy = w.cloneNode(true);
        copy.querySelectorAll('canvas').forEach(function (c) { delete c.dataset.picture; });
        return [copy.outerHTML].concat(Array.from(w.querySelectorAll('canvas'), function (c) {
            return c.width + 'x' + c.height + ':' + (c.width && c.height ? c.toDataURL() : '');
        }));""")


def core_frame(p):
    return p.js("return typeof window.kestravaCoreFrame === 'number'")


CORE = "*/kestrava-core.wasm"
REST = "*/kestrava-rest.data"


def title_drawn_ahead(pl, server, load, while_held=None):
    """Loads the page with the game's core held back: the title, drawn ahead
    from the core's frame written when the site was built, is on the screen
    with its picture; then, once the core is let through, the core's own
    title must look the same."""
    p = pl.p
    server.hold(CORE)
    try:
        load()
        pl.window("Title")
        if core_frame(p):
            fail("the core drew the title while it was held back")
        if not title_picture(p):
            fail("the title drawn ahead shows no picture")
        ahead = title_look(p)
        if while_held:
            while_held()
    finally:
        server.let_through(CORE)
    p.wait(lambda: core_frame(p), 30, "the core's own title")
    drawn = title_look(p)
    if drawn != ahead:
        def where(a, b):
            at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            return f"ahead: …{a[max(0, at - 80):at + 80]}\ncore:  …{b[max(0, at - 80):at + 80]}"
        fail("the title drawn ahead differs from the core's:\n" + "\n".join(
            where(a, b) for a, b in zip(ahead, drawn) if a != b))


def waits_behind_bar(pl, then):
    """The progress bar is over the windows and the click on the title has
    not yet opened the opening."""
    if not pl.shown("#loading") or pl.p.js("return !!document.querySelector(arguments[0])", window_css("Openings")):
        fail("the click on the title " + then)


def play(engine, server, work):
    b = engines.open_browser(engine, os.path.join(work, "desktop"), 1280, 800)
    pl = Player(b.page(), SHOTS)
    p = pl.p
    try:
        # The core is held back and the rest of the game's data does not
        # come at first (the server drops its connection): the title is
        # drawn ahead, with its picture, and the player's first click waits
        # behind the progress bar, for the core and then for the data.
        server.refuse(REST)

        def click_while_held():
            # The first of the moves (the title's shot is taken after the
            # reload), by the pointer itself.
            assert MOVES[1] == ("click", "Title", "Command1")
            pl.pointer_click("Title", "Command1")
            waits_behind_bar(pl, "drawn ahead did not wait for the core")

        title_drawn_ahead(pl, server, lambda: p.goto(server.url("?seed=7")), click_while_held)
        p.wait(lambda: "読みこめません" in pl.message(), 10, "the word that the data could not be read")
        waits_behind_bar(pl, "did not wait for the rest of the data")
        server.allow(REST)
        play_moves(pl, MOVES[2:-1], "1280x800")
        if NAME not in pl.text("BringUp", "MName"):
            fail("the main screen does not name " + NAME)
        if pl.message():
            fail("a message is left once the data has come: " + pl.message())
        pl.click("BringUp", "Save")
        p.wait(lambda: "保存完了" in pl.text("BringUp", "Labeling"), 10, "保存完了")
        # The browser's store has the save once the page says nothing is left to write.
        pl.wait_stored()

        # A player who has saved, with the battles at まっくす, sees the same
        # title drawn ahead as the core draws for them.
        title_drawn_ahead(pl, server, p.reload)
        play_moves(pl, [MOVES[0]], "1280x800")
        # By the keyboard: the title's first button has the focus, Tab moves
        # on, Shift+Tab back, and Enter presses the button that has it.
        for key, at in ((None, "Command1"), ("Tab", "Command2"), ("Tab", "Command3"), ("Shift+Tab", "Command2")):
            if key:
                pl.key(key)
            if pl.focused() != "Title." + at:
                fail(f"after {key or 'the reload'} the focus is on {pl.focused()}, not on Title.{at}")
        pl.key("Enter")
        pl.window("MonsterLoad")
        wanted = [t for t in pl.items("MonsterLoad", "Saves") if t.startswith(NAME)]
        if not wanted:
            fail("the save list after a reload does not hold " + NAME)
        pl.activate("MonsterLoad", "Saves", wanted[0])
        pl.window("BringUp")
        if NAME not in pl.text("BringUp", "MName"):
            fail("the loaded monster is not " + NAME)

        # The backup: one zip of the player's folder, the save under its own name.
        p.click("#backup")
        exported = pl.zip_download(lambda n: n.startswith("kestrava-backup-") and n.endswith(".zip"))[NAME + ".kst"]

        # A save made by the desktop game, imported, listed and loaded.
        made = os.path.join(work, DESKTOP_NAME + ".kst")
        with open(made, "wb") as f:
            f.write(native_save(DESKTOP_MOVES, DESKTOP_NAME, 3))
        p.set_files("#import-file", [made])
        p.wait(lambda: "読みこみました" in pl.message(), 10, "the word that the save was imported")
        pl.click("BringUp", "Extras")  # the word about the import goes with the next move
        pl.window("ExtrasS")
        if pl.shown("#message"):
            fail("the word about the import stayed after the next move")
        p.reload()
        pl.window("Title")
        pl.click("Title", "Command2")
        pl.window("MonsterLoad")
        listed = [t for t in pl.items("MonsterLoad", "Saves") if t.startswith(DESKTOP_NAME)]
        if not listed:
            fail("the imported save is not listed: " + str(pl.items("MonsterLoad", "Saves")))
        pl.activate("MonsterLoad", "Saves", listed[0])
        pl.window("BringUp")
        if DESKTOP_NAME not in pl.text("BringUp", "MName") or "4321" not in pl.text("BringUp", "Label7"):
            fail("the imported monster did not load as the desktop game saved it")
        by_keys_alone(pl)
        return exported
    except BaseException:
        pl.failed("desktop")
        raise
    finally:
        b.close()


def by_keys_alone(pl):
    """A day, a bout and a save with the keyboard alone, from the main
    screen: as each window opens the control a player presses next has the
    focus, Tab walks the active window's controls only (a group of options
    is one stop, the arrow keys move within it), Enter presses, and Escape
    in a town passes no day."""
    def at(where):
        try:
            pl.p.wait(lambda: pl.focused() == where, 5, f"the focus on {where}")
        except TimeoutError:
            fail(f"the focus is on {pl.focused()}, not on {where}")

    def tab_to(where, most):
        stops = []
        while pl.focused() != where:
            if len(stops) == most:
                fail(f"{where} is not reached in {most} Tabs: {stops}")
            pl.key("Tab")
            stops.append(pl.focused())
        return stops

    def press(key, what):
        pl.key(key)
        pl.drawn_as_core(f"{key} on {what}")

    at("BringUp.BringMenu")
    press("Enter", "メニュー")
    pl.window("EMenu1")
    at("EMenu1.MH")
    press("ArrowRight", "the marathon's options")
    at("EMenu1.MN")
    if pl.p.js("return document.querySelector(arguments[0] + ' input').checked", control_css("EMenu1", "MN")) is not True:
        fail("ArrowRight did not choose マラソン Normal")
    # One stop a group of options, on its chosen one (five more groups), then 決定.
    chosen = pl.p.js("""return Array.from(document.querySelectorAll('.window[data-screen="EMenu1"] .choice'))
        .filter(function (c) { return c.firstChild.checked; }).map(function (c) { return 'EMenu1.' + c.dataset.control; });""")
    stops = tab_to("EMenu1.GO", 6)
    if stops != chosen[1:] + ["EMenu1.GO"]:
        fail(f"Tab stops in the daily menu: {stops}, not one a group on its chosen option: {chosen[1:]}")
    press("Enter", "決定")
    pl.window("BringUp")
    at("BringUp.BringMenu")
    tab_to("BringUp.BringOut", 3)
    press("Enter", "外出する")
    pl.window("GoOut")
    tab_to("GoOut.IzumiCity", 20)
    press("Enter", "イズミの街")
    pl.window("GoingTown")
    pl.key("Escape")
    time.sleep(0.3)
    if not pl.shown(window_css("GoingTown")):
        fail("Escape in the town left it (帰宅 passes the day)")
    tab_to("GoingTown.Command4", 6)
    press("Enter", "the arena")
    pl.window("GoingArena")
    tab_to("GoingArena.Command1", 6)
    press("Enter", "a bout at the monster's rank")
    pl.window("Fighting")
    at("Fighting.Command1")
    # Tab walks the battle's own controls (and the page's tools), never a
    # covered window's.
    walk = tab_to("Fighting.Command1", 12)
    strays = [f for f in walk if not f.startswith("Fighting.") and f != "BUTTON"]
    if strays:
        fail(f"Tab in the battle reaches {strays}")
    press("Enter", "Fight!")
    pl.p.wait(lambda: not pl.shown(window_css("Fighting")), 120, "the bout to end", interval=0.1)
    pl.window("GoingArena")
    tab_to("GoingArena.Command4", 6)
    press("Enter", "出る")
    pl.window("GoingTown")
    tab_to("GoingTown.ToTheHome", 6)
    press("Enter", "帰宅")
    pl.window("BringUp")
    at("BringUp.BringMenu")
    tab_to("BringUp.Save", 8)
    press("Enter", "保存")
    pl.p.wait(lambda: "保存完了" in pl.text("BringUp", "Labeling"), 10, "保存完了 by the keyboard")


def phone_shots(engine, server, work):
    """A phone held sideways: the same game, fitted to 844 × 390."""
    b = engines.open_browser(engine, os.path.join(work, "phone"), 844, 390)
    pl = Player(b.page(), SHOTS)
    try:
        pl.p.goto(server.url("?seed=7"))
        start_monster(pl, "844x390")
        play_moves(pl, TO_THE_ARENA, "844x390")
    except BaseException:
        pl.failed("phone")
        raise
    finally:
        b.close()


def main():
    global CONSOLE, SHOTS
    # Ended from outside (ctest's time limit), the browsers are closed all the same.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAILED: ended from outside"))
    parser = argparse.ArgumentParser(description="Plays the game's site in a browser engine.")
    parser.add_argument("--engine", choices=engines.ENGINES, default="chromium")
    parser.add_argument("site")
    parser.add_argument("console", help="the native kestrava-console")
    parser.add_argument("work", help="a folder of its own, made anew")
    args = parser.parse_args()
    CONSOLE, SHOTS = args.console, os.path.join(args.work, "screenshots")
    lack = engines.missing(args.engine)
    if lack:
        fail(f"{args.engine} cannot be driven: {lack} missing")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    started = time.time()
    server = engines.SiteServer(args.site)
    try:
        exported = play(args.engine, server, args.work)
        phone_shots(args.engine, server, args.work)
    finally:
        server.close()
    native = native_save(console_script(MOVES), NAME, 7)
    if exported != native:
        fail(f"the exported save ({len(exported)} bytes) differs from the native console's ({len(native)} bytes)")
    print(f"browser test passed in {args.engine} ({time.time() - started:.0f} s): the exported {NAME}.kst is "
          f"the native console's, {len(native)} bytes; {DESKTOP_NAME}.kst from the native console was imported "
          f"and loaded; screenshots in {SHOTS}")


if __name__ == "__main__":
    main()
