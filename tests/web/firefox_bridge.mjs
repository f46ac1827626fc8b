// Drives Firefox for tests/web/engines.py, which cannot speak WebDriver BiDi
// itself: puppeteer-core (tests/web/package.json, installed outside the
// clone) does, and this program carries the Python side's requests to it.
//
//   node firefox_bridge.mjs NODE_MODULES_DIR
//
// One JSON object a line on stdin, {"id": N, "op": NAME, ...}; one answer a
// line on stdout, {"id": N, "value": ...} or {"id": N, "error": TEXT}. The
// page's console and its uncaught errors go to stderr, which the Python
// side keeps in the test's work folder.
import { createRequire } from 'node:module';
import path from 'node:path';
import readline from 'node:readline';

const require = createRequire(path.join(process.argv[2], 'package.json'));
const puppeteer = require('puppeteer-core');

let browser = null;
const pages = new Map();  // id -> puppeteer page
let nextPage = 1;

function log(text) {
  process.stderr.write(text + '\n');
}

function watch(page, id) {
  page.on('console', function (m) {
    // An error's own text rather than puppeteer's name for its handle.
    Promise.all(m.args().map(function (a) {
      return a.evaluate(function (v) { return v instanceof Error ? String(v.stack || v) : String(v); }).catch(function () { return '?'; });
    })).then(function (texts) {
      const known = texts.filter(function (t) { return t !== '?' && t !== 'undefined'; });
      log(`[page ${id}] console.${m.type()}: ${known.length === texts.length && known.length ? known.join(' ') : m.text()}`);
    });
  });
  page.on('pageerror', function (e) { log(`[page ${id}] uncaught: ${e && e.message ? e.message : e}`); });
  page.on('requestfailed', function (r) { log(`[page ${id}] request failed: ${r.url()}`); });
}

function remember(page) {
  const id = nextPage++;
  pages.set(id, page);
  watch(page, id);
  page.setDefaultTimeout(60000);
  page.setDefaultNavigationTimeout(120000);
  return id;
}

// Touch for every tab, set on the browser's own window: Firefox's BiDi has
// no touch override, but its tabs take one from the browser (the browser
// is started with --remote-allow-system-access for this).
let touch = false;
async function applyTouch() {
  const tree = await browser.connection.send('browsingContext.getTree', {'moz:scope': 'chrome'});
  const top = tree.result.contexts.find(function (c) { return c.url === 'chrome://browser/content/browser.xhtml'; });
  if (!top) throw new Error('no browser window to set touch on');
  const value = touch ? 'enabled' : 'none';
  const out = await browser.connection.send('script.evaluate', {
    expression: `for (const b of gBrowser.browsers) b.browsingContext.touchEventsOverride = '${value}'; true`,
    target: {context: top.context}, awaitPromise: false,
  });
  if (out.result.type !== 'success') throw new Error('touch not set: ' + JSON.stringify(out.result));
}

function page(request) {
  const p = pages.get(request.page);
  if (!p) throw new Error('no page ' + request.page);
  return p;
}

// Runs the body of a function in the page with the arguments given; a
// promise it returns is awaited.
function run(body, args) {
  return (new Function(body)).apply(null, args);
}

const ops = {
  async launch(r) {
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: r.executable,
      headless: r.headless,
      userDataDir: r.profile,
      extraPrefsFirefox: r.prefs,
      args: [`--width=${r.width}`, `--height=${r.height}`, '--remote-allow-system-access'],
      defaultViewport: null,
      protocolTimeout: 120000,
      dumpio: false,
    });
    // The tab Firefox opens with never has the window's focus over BiDi, so
    // Enter and Space on a button or check box would press nothing: the
    // tests play in a tab of their own.
    const opened = await browser.pages();
    const first = await browser.newPage();
    for (const p of opened) await p.close();
    await first.bringToFront();
    const id = remember(first);
    await first.setViewport({width: r.width, height: r.height});
    touch = !!r.touch;
    if (touch) await applyTouch();
    return {page: id, version: await browser.version()};
  },
  async newPage(r) {
    const p = await browser.newPage();
    const id = remember(p);
    await p.setViewport({width: r.width, height: r.height});
    if (touch) await applyTouch();
    return id;
  },
  async closePage(r) {
    await page(r).close();
    pages.delete(r.page);
    // The tab left in front has the window's focus again.
    const left = Array.from(pages.values()).pop();
    if (left) await left.bringToFront();
  },
  async goto(r) {
    await page(r).goto(r.url, {waitUntil: 'load'});
  },
  async reload(r) {
    await page(r).reload({waitUntil: 'load'});
  },
  async js(r) {
    try {
      return await page(r).evaluate(run, r.script, r.args);
    } catch (e) {
      e.script = true;  // thrown by the script, not by the browser
      throw e;
    }
  },
  async click(r) {
    const clicked = await page(r).evaluate(function (css) {
      const el = document.querySelector(css);
      if (!el) return false;
      el.click();
      return true;
    }, r.css);
    if (!clicked) throw new Error('nothing matches ' + r.css);
  },
  async pointerClick(r) {
    const p = page(r);
    await p.bringToFront();
    await p.click(r.css);
  },
  async typeText(r) {
    const p = page(r);
    await p.bringToFront();
    const found = await p.evaluate(function (css) {
      const el = document.querySelector(css);
      if (!el) return false;
      el.focus();
      if (el.select) el.select();
      return true;
    }, r.css);
    if (!found) throw new Error('nothing matches ' + r.css);
    await p.keyboard.type(r.text);
  },
  async press(r) {
    const p = page(r);
    await p.bringToFront();
    for (const m of r.modifiers) await p.keyboard.down(m);
    await p.keyboard.press(r.key);
    for (const m of r.modifiers.slice().reverse()) await p.keyboard.up(m);
  },
  async setFiles(r) {
    const el = await page(r).$(r.css);
    if (!el) throw new Error('nothing matches ' + r.css);
    await el.uploadFile(...r.paths);
    await el.dispose();
  },
  async screenshot(r) {
    await page(r).screenshot({path: r.path});
  },
  async setViewport(r) {
    await page(r).setViewport({width: r.width, height: r.height});
    if (!!r.touch !== touch) {
      touch = !!r.touch;
      await applyTouch();
    }
  },
  async close() {
    if (browser) await browser.close();
    browser = null;
    return null;
  },
};

const lines = readline.createInterface({input: process.stdin});
// One request at a time, in order.
let queue = Promise.resolve();
lines.on('line', function (line) {
  queue = queue.then(async function () {
    let request;
    try {
      request = JSON.parse(line);
    } catch (e) {
      log('not JSON: ' + line);
      return;
    }
    let answer;
    try {
      const op = ops[request.op];
      if (!op) throw new Error('no such request: ' + request.op);
      const value = await op(request);
      answer = {id: request.id, value: value === undefined ? null : value};
    } catch (e) {
      answer = {id: request.id, error: String(e && e.stack ? e.stack : e), script: !!(e && e.script)};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
    if (request.op === 'close') process.exit(0);
  });
});
lines.on('close', function () {
  queue.then(async function () {
    if (browser) await browser.close().catch(function () {});
    process.exit(0);
  });
});
