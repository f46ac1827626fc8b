#!/usr/bin/python3
"""The game's music in a browser, as the desktop game plays it:

    sound_test.py [--engine chromium|firefox|webkit] SITE NATIVE_CONSOLE WORK

It serves SITE on this machine, plays the site with seed 7 in one browser
engine (tests/web/engines.py) and listens to the page's music, the <audio>
element of each music alias that the page keeps, hidden, and the track it
streams:

- the tracks are the ones the native console's game opens after the same
  moves (the opening's, a battle's), each in a format the engine says it
  plays: Ogg Vorbis, the smaller, wherever the engine plays it;
- the opening asked for before the player's first gesture (the test's
  clicks are the page's own, not the player's) stays silent until a key
  is pressed, then plays from its start, its clock running; played to its
  end, it stays ended (once, not looping, as on the desktop); the skip
  stops it and lets it go;
- a battle's track plays while the bout runs and stops and is let go
  where the game stops it, at the bout's end;
- with 設定's BGM off, a battle plays no music;
- reloaded, the opening asked for and skipped before the first gesture
  never starts, not even at the gesture.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import engines  # noqa: E402
from player import Failure, Player, console_script, window_css  # noqa: E402

NAME = "ヒナタ"

# The formats the site offers its music in, as the browser is asked about them.
FORMATS = {"ogg": 'audio/ogg; codecs="vorbis"', "m4a": 'audio/mp4; codecs="mp4a.40.2"'}

# Every <audio> element of the page, as a player's ears and a look at the
# page's (hidden) DOM find it.
AUDIO = """
return Array.from(document.querySelectorAll('audio'), function (a) {
  return {alias: a.dataset.alias || '', src: a.getAttribute('src') || '', paused: a.paused, ended: a.ended,
          loop: a.loop, time: a.currentTime, duration: isFinite(a.duration) ? a.duration : null,
          error: a.error ? a.error.code : 0, hidden: !!a.closest('[hidden]')};
});
"""

# (what, screen, control, text) as in browser_test.py; "gesture" is a key
# the game does not use (the player's first gesture, nothing more), "bout"
# lets a battle play itself out.
OPENING = [("click", "Title", "Command1")]
NEW_MONSTER = [
    ("key", "Openings", "Escape"),
    ("type", "NewMonsters", "TextName", NAME),
    ("choose", "NewMonsters", "ComboKind", "鳥族"),
    ("click", "NewMonsters", "Command1"),
]


def settings(*options):
    return [("click", "BringUp", "Extras")] + [("click", "ExtrasS", o) for o in options] + [("click", "ExtrasS", "Command1")]


TO_A_BATTLE = [
    ("click", "BringUp", "BringOut"),
    ("click", "GoOut", "IzumiCity"),
    ("click", "GoingTown", "Command4"),
    ("click", "GoingArena", "Command1"),
    ("click", "Fighting", "Command1"),
]
HOME = [
    ("click", "GoingArena", "Command4"),
    ("click", "GoingTown", "ToTheHome"),
]
# まっくす (OptionD) with the BGM on (Option3), then off (Option4).
BATTLE = settings("OptionD", "Option3") + TO_A_BATTLE
SILENT_BATTLE = HOME + settings("Option4") + TO_A_BATTLE
# After a reload: the opening skipped by a click on it.
SKIPPED = [("click", "Title", "Command1"), ("click", "Openings", "Label1")]


def fail(what):
    raise Failure(what)


def play(pl, moves):
    for what, screen, *rest in moves:
        pl.window(screen)
        if what == "click":
            pl.click(screen, rest[0])
        elif what == "key":
            pl.key(rest[0])
        elif what == "type":
            pl.type(screen, *rest)
        elif what == "choose":
            pl.choose(screen, *rest)


def native_tracks(console, moves):
    """The music the native console's game opens after the moves, in order
    (the MIDI files' names)."""
    folder = tempfile.mkdtemp(prefix="kestrava-native-")
    try:
        script = os.path.join(folder, "moves.in")
        with open(script, "w", encoding="utf-8") as f:
            f.write(console_script(moves) + "sounds\n")
        out = subprocess.run([console, "--dir", os.path.join(folder, "player"), "--seed", "7", script],
                             capture_output=True, text=True).stdout
    finally:
        shutil.rmtree(folder)
    if "error" in out:
        fail("the native console refused a move:\n" + out)
    return re.findall(r"^open Midi/(\S+)\.mid alias bgm$", out, re.M)


class Ears:
    """What the page plays."""

    def __init__(self, p):
        self.p = p

    def audio(self):
        return self.p.js(AUDIO)

    def music(self, alias="bgm"):
        found = [a for a in self.audio() if a["alias"] == alias]
        return found[0] if found else None

    def sounding(self):
        return [a for a in self.audio() if not a["paused"]]

    def until(self, test, timeout, what, alias="bgm"):
        """Waits for the alias's element to pass the test; returns it."""
        try:
            return self.p.wait(lambda: (lambda m: m if m and test(m) else None)(self.music(alias)), timeout, what)
        except TimeoutError:
            fail(f"waited {timeout} s for {what}; the element: {self.music(alias)}")

    def opened(self, track, alias="bgm"):
        """Waits for the alias's element to stream the track; returns its
        format."""
        want = re.compile(r"^music/" + re.escape(track) + r"\.(ogg|m4a)$")
        a = self.until(lambda m: want.match(m["src"]), 10, f"the page to open {track} as {alias}", alias)
        if not a["hidden"]:
            fail(f"the music's element can be seen: {a}")
        return want.match(a["src"]).group(1)

    def running(self, what, alias="bgm"):
        """The alias's track plays, from its start, its clock running."""
        first = self.until(lambda m: not m["paused"] and m["time"] > 0, 15, f"{what} to play", alias)
        if first["time"] > 5:
            fail(f"{what} did not play from its start: at {first['time']:.2f} s when first heard")
        time.sleep(1.0)
        later = self.music(alias)
        if later["paused"] or later["time"] < first["time"] + 0.3:
            fail(f"{what}'s clock does not run: {first['time']:.2f} s, then a second later {later}")
        if later["loop"]:
            fail(f"{what} loops")

    def silent(self, what, seconds=1.5):
        """Nothing plays for a while."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            if self.sounding():
                fail(f"{what}, yet the page plays: {self.sounding()}")
            time.sleep(0.1)

    def let_go(self, what, alias="bgm"):
        """The alias's track is stopped and let go."""
        self.until(lambda m: m["paused"] and not m["src"], 10, what + ": its music stopped and let go", alias)


def check_format(p, chosen):
    """The format is one the engine plays, and the smaller wherever it
    plays both."""
    says = {ext: p.js("return document.createElement('audio').canPlayType(arguments[0])", t) for ext, t in FORMATS.items()}
    if not says[chosen]:
        fail(f"the music is streamed as .{chosen}, which the engine does not play: {says}")
    if says["ogg"] and chosen != "ogg":
        fail(f"the engine plays Ogg Vorbis, the smaller, yet gets .{chosen}: {says}")
    return says


def listen(engine, server, work, tracks):
    b = engines.open_browser(engine, os.path.join(work, "browser"), 1280, 800)
    pl = Player(b.page(), os.path.join(work, "screenshots"))
    p = pl.p
    ears = Ears(p)
    try:
        p.goto(server.url("?seed=7"))
        pl.window("Title")
        play(pl, OPENING)
        pl.window("Openings")
        chosen = ears.opened(tracks[0])
        says = check_format(p, chosen)
        ears.silent("before the player's first gesture")
        if ears.music()["time"] != 0:
            fail(f"the opening moved before the player's first gesture: {ears.music()}")
        pl.key("Shift")
        ears.running("the opening, at the player's first gesture")
        # At its end a track stays ended, as it played once.
        p.js("const a = document.querySelector('audio[data-alias=\"bgm\"]'); a.currentTime = a.duration - 0.5;")
        ears.until(lambda m: m["ended"], 10, "the opening's end")
        ears.silent("the opening has ended")
        play(pl, NEW_MONSTER[:1])
        ears.let_go("the opening skipped")
        play(pl, NEW_MONSTER[1:] + BATTLE)
        pl.window("Fighting")
        if ears.opened(tracks[1]) != chosen:
            fail("the battle's music is not in the opening's format")
        ears.running("the battle's music")
        p.wait(lambda: not pl.shown(window_css("Fighting")), 120, "the bout to end", interval=0.1)
        ears.let_go("the bout over")

        play(pl, SILENT_BATTLE)
        pl.window("Fighting")
        ears.silent("a battle with the BGM off", 2.0)
        if ears.music() and ears.music()["src"]:
            fail(f"a battle with the BGM off opened music: {ears.music()}")
        if not pl.shown(window_css("Fighting")):
            fail("the bout with the BGM off ended before it could be listened to")

        # Asked for and skipped before the gesture: never played.
        p.reload()
        pl.window("Title")
        p.wait(lambda: p.js("return typeof window.kestravaCoreFrame === 'number'"), 30, "the core's own title")
        play(pl, SKIPPED)
        pl.window("NewMonsters")
        ears.let_go("the opening skipped before the player's first gesture")
        pl.type("NewMonsters", "TextName", NAME)
        ears.silent("the opening was skipped before the player's first gesture")
        return chosen, says
    except BaseException:
        print("the page's audio at the failure:", ears.audio())
        pl.failed("sound")
        raise
    finally:
        b.close()


def main():
    # Ended from outside (ctest's time limit), the browser is closed all the same.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAILED: ended from outside"))
    parser = argparse.ArgumentParser(description="Listens to the game's site in a browser engine.")
    parser.add_argument("--engine", choices=engines.ENGINES, default="chromium")
    parser.add_argument("site")
    parser.add_argument("console", help="the native kestrava-console")
    parser.add_argument("work", help="a folder of its own, made anew")
    args = parser.parse_args()
    lack = engines.missing(args.engine)
    if lack:
        sys.exit(f"FAILED: {args.engine} cannot be driven: {lack} missing")
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    started = time.time()
    game_moves = OPENING + NEW_MONSTER + BATTLE + [("bout", "Fighting")] + SILENT_BATTLE
    tracks = native_tracks(args.console, game_moves)
    if len(tracks) != 2:
        sys.exit(f"FAILED: the native game opened {tracks}, not the opening's and one battle's music")
    server = engines.SiteServer(args.site)
    try:
        chosen, says = listen(args.engine, server, args.work, tracks)
    except Failure as e:
        sys.exit(f"FAILED: {e}")
    finally:
        server.close()
    print(f"sound test passed in {args.engine} ({time.time() - started:.0f} s): {tracks[0]} and {tracks[1]} "
          f"streamed as .{chosen} (canPlayType: {says})")


if __name__ == "__main__":
    main()
