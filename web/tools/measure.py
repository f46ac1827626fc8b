#!/usr/bin/python3
"""Measures the site in headless Chromium, side by side in one run:

    measure.py SITE [RUNS]

- the title's first frame (the first window with its fonts on the screen),
  from navigation, against a bare page that shows one Japanese line in the
  same font, each from a fresh profile, in turn, in a browser already up
  and in one just started; medians and the ratio; and when the running
  core's own first frame came (the title drawn ahead is up before it);
- the page's memory at the title: its renderer's own memory (anonymous and
  shared-memory pages), and its whole resident size, which also counts the
  pages of the browser's program that all its processes share;
- a battle at まっくす: how late each step of the battle's timer came after
  the one before, against its interval.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import browser_test as bt  # noqa: E402
import engines  # noqa: E402

BARE = """<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><style>
@font-face { font-family: "Kestrava Sans"; src: url("fonts/KestravaSans-Regular.woff2") format("woff2"); font-display: block; }
body { font-family: "Kestrava Sans"; font-size: 12px; }
</style></head><body><p>新規モンスターの育成</p><script>
document.fonts.ready.then(function () { requestAnimationFrame(function () { window.kestravaFirstFrame = performance.now(); }); });
</script></body></html>
"""


def renderers(driver):
    """The browser's renderer processes, by pid."""
    browser_pid = driver.service.process.pid
    out = subprocess.run(["ps", "-e", "-o", "pid=,ppid=,args="], capture_output=True, text=True).stdout
    children = {}
    for line in out.splitlines():
        pid, ppid, args = line.split(None, 2)
        children.setdefault(int(ppid), []).append((int(pid), args))
    found, stack = set(), [browser_pid]
    while stack:
        for pid, args in children.get(stack.pop(), []):
            stack.append(pid)
            if "--type=renderer" in args:
                found.add(pid)
    return found


def memory(pid):
    """A process's resident size and its own part of it (anonymous and
    shared-memory pages, without the browser's program and libraries that
    every process of it maps), in MiB."""
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "RssAnon", "RssShmem"):
                fields[key] = int(value.split()[0]) / 1024
    return fields["VmRSS"], fields["RssAnon"] + fields["RssShmem"]


def cpu_time(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def page_renderer(driver):
    """The renderer that runs the page: the one that is busy while the page
    keeps its thread busy for a moment."""
    pids = renderers(driver)
    before = {pid: cpu_time(pid) for pid in pids}
    driver.execute_script("const t = performance.now(); while (performance.now() - t < 400) {}")
    return max(pids, key=lambda pid: cpu_time(pid) - before[pid])


def first_frame(server, page, work, warm):
    """Opens the page from a fresh profile (a first visit) in a browser just
    started, or (warm) in one that is already up, on a blank page."""
    b = engines.open_browser("chromium", work, 1280, 800)
    p = b.page()
    try:
        if warm:
            p.goto("about:blank")
            time.sleep(1.0)
        p.goto(server.url(page))
        marks = ["kestravaFirstFrame"] + (["kestravaCoreFrame"] if page == "" else [])
        p.wait(lambda: p.js("return arguments[0].every(function (m) { return typeof window[m] === 'number'; })", marks),
               60, "the first frame", interval=0.02)
        ms = p.js("return arguments[0].map(function (m) { return window[m]; })", marks)
        time.sleep(1.0)
        return ms, memory(page_renderer(b.driver))
    finally:
        b.close()


def battle_pace(server, work):
    b = engines.open_browser("chromium", work, 1280, 800)
    p = bt.Player(b.page(), os.path.join(work, "shots"))
    try:
        p.p.goto(server.url("?seed=7&ticks=1"))
        bt.start_monster(p, "measure")
        p.click("BringUp", "Extras")
        p.click("ExtrasS", "OptionD")
        p.click("ExtrasS", "Command1")
        p.click("BringUp", "BringOut")
        p.click("GoOut", "IzumiCity")
        p.click("GoingTown", "Command4")
        p.click("GoingArena", "Command1")
        p.click("Fighting", "Command1")
        p.p.wait(lambda: not p.p.js("return !!document.querySelector('.window[data-screen=\"Fighting\"]')"),
                 120, "the bout to end", interval=0.1)
        ticks = [t for t in p.p.js("return window.kestravaTicks") if t[0] == "Fighting/Timer1"]
    finally:
        b.close()
    # Each step against the interval its timer had when it came (the game
    # sets another one for the pause after the last blow).
    late = [(b[2] - a[2]) - b[1] for a, b in zip(ticks, ticks[1:])]
    if os.environ.get("KESTRAVA_MEASURE_TRACE"):
        print([round(x) for x in late], file=sys.stderr)
    return ticks[0][1] if ticks else 0, len(ticks), late


def main():
    site = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = tempfile.mkdtemp(prefix="kestrava-measure-")
    served = os.path.join(work, "site")
    shutil.copytree(site, served, ignore=shutil.ignore_patterns("music"))
    with open(os.path.join(served, "bare.html"), "w", encoding="utf-8") as f:
        f.write(BARE)
    server = engines.SiteServer(served)
    try:
        frames = {}  # (page, warm) -> [ms]
        core_frames = {True: [], False: []}  # warm -> [ms]
        used = {"": [], "bare.html": []}
        for warm in (True, False):
            for page in ("bare.html", ""):
                first_frame(server, page, work, warm)  # one of each first, not counted
                frames[page, warm] = []
            for _ in range(runs):
                for page in ("bare.html", ""):
                    ms, memory_used = first_frame(server, page, work, warm)
                    frames[page, warm].append(ms[0])
                    if page == "":
                        core_frames[warm].append(ms[1])
                    if warm:
                        used[page].append(memory_used)
        interval, count, late = battle_pace(server, work)
    finally:
        server.close()
        shutil.rmtree(work, ignore_errors=True)
    for warm in (True, False):
        game, bare = frames["", warm], frames["bare.html", warm]
        ratios = [g / b for g, b in zip(game, bare)]
        print(f"title's first frame in a browser {'already up' if warm else 'just started'}: "
              f"median {statistics.median(game):.0f} ms (bare page {statistics.median(bare):.0f} ms), "
              f"ratio median {statistics.median(ratios):.2f} (min {min(ratios):.2f}, max {max(ratios):.2f}), {runs} pairs; "
              f"the running core's first frame: median {statistics.median(core_frames[warm]):.0f} ms")
    for name, page in (("the title", ""), ("the bare page", "bare.html")):
        rss, own = [statistics.median(u[i] for u in used[page]) for i in (0, 1)]
        print(f"memory at {name}: its renderer's own {own:.0f} MiB (max {max(u[1] for u in used[page]):.0f}), "
              f"resident with the browser's shared program {rss:.0f} MiB (max {max(u[0] for u in used[page]):.0f}); medians")
    if late:
        print(f"battle at まっくす: {count} steps at {interval} ms, latest step {max(late):.1f} ms after its time, "
              f"{sum(1 for x in late if x > 1000 / 60)} steps later than one frame (16.7 ms)")


main()
