#!/usr/bin/python3
"""Measures the site in headless Chromium, side by side in one run:

    measure.py SITE [RUNS]

- the title's first frame (the first window with its fonts on the screen),
  from navigation, against a bare page that shows one Japanese line in the
  same font, each in a fresh browser, in turn; medians and the ratio;
- the page's memory at the title (the resident size of its renderer);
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
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

BARE = """<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><style>
@font-face { font-family: "Kestrava Sans"; src: url("fonts/KestravaSans-Regular.woff2") format("woff2"); font-display: block; }
body { font-family: "Kestrava Sans"; font-size: 12px; }
</style></head><body><p>新規モンスターの育成</p><script>
document.fonts.ready.then(function () { requestAnimationFrame(function () { window.kestravaFirstFrame = performance.now(); }); });
</script></body></html>
"""


def renderer_rss(driver):
    """The largest resident size among the browser's renderers, in MiB."""
    browser_pid = driver.service.process.pid
    out = subprocess.run(["ps", "-e", "-o", "pid=,ppid=,rss=,args="], capture_output=True, text=True).stdout
    procs = [line.split(None, 3) for line in out.splitlines()]
    children = {}
    for pid, ppid, rss, args in procs:
        children.setdefault(int(ppid), []).append((int(pid), int(rss), args))
    best, stack = 0, [browser_pid]
    while stack:
        for pid, rss, args in children.get(stack.pop(), []):
            stack.append(pid)
            if "--type=renderer" in args:
                best = max(best, rss)
    return best / 1024


def first_frame(address, page, work):
    shutil.rmtree(os.path.join(work, "profile"), ignore_errors=True)
    d = bt.browser(work, 1280, 800)
    try:
        d.get(address + page)
        WebDriverWait(d, 60, poll_frequency=0.02).until(
            lambda drv: drv.execute_script("return typeof window.kestravaFirstFrame === 'number'"))
        ms = d.execute_script("return window.kestravaFirstFrame")
        time.sleep(0.5)
        return ms, renderer_rss(d)
    finally:
        d.quit()


def battle_pace(address, work):
    shutil.rmtree(os.path.join(work, "profile"), ignore_errors=True)
    d = bt.browser(work, 1280, 800)
    p = bt.Player(d)
    try:
        d.get(address + "?seed=7&ticks=1")
        bt.start_monster(p, "measure")
        p.click("BringUp", "Extras")
        p.click("ExtrasS", "OptionD")
        p.click("ExtrasS", "Command1")
        p.click("BringUp", "BringOut")
        p.click("GoOut", "IzumiCity")
        p.click("GoingTown", "Command4")
        p.click("GoingArena", "Command1")
        p.click("Fighting", "Command1")
        WebDriverWait(d, 120, poll_frequency=0.1).until(
            lambda drv: not drv.find_elements(By.CSS_SELECTOR, '.window[data-screen="Fighting"]'))
        ticks = [t for t in d.execute_script("return window.kestravaTicks") if t[0] == "Fighting/Timer1"]
    finally:
        d.quit()
    late = [(b[2] - a[2]) - a[1] for a, b in zip(ticks, ticks[1:])]
    return ticks[0][1] if ticks else 0, len(ticks), late


def main():
    site = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = tempfile.mkdtemp(prefix="kestrava-measure-")
    bt.WORK = work
    bt.SHOTS = os.path.join(work, "shots")
    served = os.path.join(work, "site")
    shutil.copytree(site, served, ignore=shutil.ignore_patterns("music"))
    with open(os.path.join(served, "bare.html"), "w", encoding="utf-8") as f:
        f.write(BARE)
    bt.SITE = served
    server, address = bt.serve()
    try:
        game, bare, memory = [], [], []
        first_frame(address, "bare.html", work)  # one of each first, not counted
        first_frame(address, "", work)
        for _ in range(runs):
            ms, _ = first_frame(address, "bare.html", work)
            bare.append(ms)
            ms, rss = first_frame(address, "", work)
            game.append(ms)
            memory.append(rss)
        interval, count, late = battle_pace(address, work)
    finally:
        server.terminate()
        shutil.rmtree(work, ignore_errors=True)
    ratios = [g / b for g, b in zip(game, bare)]
    print(f"title's first frame: median {statistics.median(game):.0f} ms (bare page {statistics.median(bare):.0f} ms), "
          f"ratio median {statistics.median(ratios):.2f} (min {min(ratios):.2f}, max {max(ratios):.2f}), {runs} pairs")
    print(f"memory at the title: renderer {statistics.median(memory):.0f} MiB (median; max {max(memory):.0f})")
    if late:
        print(f"battle at まっくす: {count} steps at {interval} ms, latest step {max(late):.1f} ms after its time, "
              f"{sum(1 for x in late if x > 1000 / 60)} steps later than one frame (16.7 ms)")


main()
