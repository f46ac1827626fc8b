// The game's face in a browser. The rules all run in the game's WebAssembly
// (kestrava-core.js, built from web/bridge.cpp over the same core as the
// desktop game): this page draws the screens that it describes, the same
// windows with their captions and controls, and hands it the player's
// clicks, typing, keys and the ticks of its timers.
//
// The player's folder is /player in emscripten's file system, kept in the
// browser's IndexedDB and written back whenever a file in it changes. One
// tab plays at a time (a Web Lock), as one game plays on a folder on the
// desktop.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const PLAYER = '/player';
  const DATA = '/data';
  const TOOLS_HEIGHT = 26;

  const desktop = document.getElementById('desktop');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const message = document.getElementById('message');

  let core = null;           // the bridge's functions
  let started = false;
  // The title as the core draws it, written when the site was built, is on
  // the screen while the core is still coming; the player's first moves wait
  // for the core.
  let ahead = false;
  const windows = new Map(); // screen name -> {root, client, views, shown}
  let order = [];            // screen names, bottom first
  const timers = new Map();  // "screen/timer" -> {id, interval}
  // Each tick's timer, interval and time, kept when the page is opened with
  // ?ticks=1 (web/tools/measure.py reads it).
  const tickLog = params.get('ticks') ? (window.kestravaTicks = []) : null;
  // Picture id -> its pixels, for the pictures that the loaded screens
  // show; the others are let go after each refresh.
  const pictures = new Map();
  const picturesNamed = new Set();
  let scale = 1;

  function say(text) {
    message.textContent = text;
    message.hidden = !text;
    message.dataset.note = '';
  }

  // A word about what the player just did, gone with their next move.
  function note(text) {
    say(text);
    message.dataset.note = '1';
  }

  // ---- Starting ---------------------------------------------------------

  function progress(done, total, text) {
    loadingFill.style.width = total > 0 ? Math.round(100 * done / total) + '%' : '0';
    if (text) loadingText.textContent = text;
  }

  // The lock on the browser's player folder and whether an earlier visit
  // stored one, both asked for by index.html as soon as it is read.
  const folderHeld = window.kestravaFolderHeld;
  const anythingStored = window.kestravaAnythingStored;
  // The core (kestrava-core.js, its data and its WebAssembly) is asked for
  // once the title drawn ahead is on the screen, so that the two do not
  // share the machine; at once when there is none to draw.
  let compiled = null;
  function loadCore() {
    if (compiled) return;
    compiled = window.kestravaCompile();
    const data = document.createElement('link');
    data.rel = 'preload';
    data.as = 'fetch';
    data.crossOrigin = '';
    data.href = 'kestrava-core.data';
    document.head.appendChild(data);
    const script = document.createElement('script');
    script.src = 'kestrava-core.js';
    script.addEventListener('error', failed);
    document.body.appendChild(script);
  }

  window.Module = {
    noInitialRun: true,
    // As soon as the core's script has run.
    preInit: [function () {
      // The folders of the data that comes after the title are there from
      // the start, as the game looks for them before anything else.
      FS.mkdirTree(DATA + '/Skill');
      FS.mkdirTree(DATA + '/gif');
      FS.mkdir(PLAYER);
      FS.mount(IDBFS, {}, PLAYER);
    }],
    // The player's folder is read from the browser's store once the core's
    // memory is there, which its files are written into, and before the
    // game starts.
    preRun: [function () {
      addRunDependency('player-folder');
      const read = function () { removeRunDependency('player-folder'); };
      anythingStored.then(function (stored) {
        if (!stored) return read();  // a first visit: nothing to read
        FS.syncfs(true, function (err) {
          if (err) say('ブラウザーの保存領域を読めませんでした。このままでは保存したデータが残りません。');
          read();
        });
      });
    }],
    // The WebAssembly, compiled as it came.
    instantiateWasm: function (imports, receive) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (err) {
        console.warn(err);
        failed();
      });
      return {};
    },
    onRuntimeInitialized: function () {
      folderHeld.then(function (held) {
        if (held) start();
        else refuse();
      });
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  // The core cannot come: the page reads only a word about it.
  function failed() {
    clearWindows();
    loading.remove();
    say('ゲームを読みこめませんでした。ページを読みこみ直して下さい。');
  }

  function refuse() {
    clearWindows();
    loading.remove();
    say('ブラウザーのプレイヤーのフォルダーは、ほかのタブで開いているKestravaが使っています。そちらを閉じてから読みこみ直して下さい。');
  }

  function start() {
    const c = Module.cwrap;
    core = {
      start: c('kv_start', 'string', ['string', 'string', 'number']),
      frame: c('kv_frame', 'string', []),
      sounds: c('kv_sounds', 'string', []),
      picture: c('kv_picture', 'number', ['number']),
      click: c('kv_click', 'string', ['string', 'string']),
      type: c('kv_type', 'string', ['string', 'string', 'string']),
      choose: c('kv_choose', 'string', ['string', 'string', 'number']),
      activate: c('kv_activate', 'string', ['string', 'string']),
      key: c('kv_key', 'string', ['string', 'string']),
      tick: c('kv_tick', 'string', ['string', 'string']),
      windowClose: c('kv_window_close', 'string', ['string']),
    };
    const seed = Number(params.get('seed') || 0);
    const refused = core.start(PLAYER, DATA, seed);
    // Moves made on the title drawn ahead wait on, behind the bar.
    showLoading(held.length > 0);
    if (refused) {
      clearWindows();
      say(refused);
      return;
    }
    started = true;
    ahead = false;
    watchFolder();
    lastFolder = folderStamp();
    refresh();
  }

  // ---- The rest of the game's data ----------------------------------------

  // The core comes with what the title shows; everything else is one more
  // package (kestrava-rest.data, its index kestrava-rest.json), fetched as
  // soon as the title is on the screen. An event that comes before it has
  // waits behind the progress bar and then runs.
  let rest = null;          // the fetch, once started
  let restLoaded = false;
  let held = [];            // events waiting for it, in order
  let onRestLoaded = [];    // what else waits for it
  let restFailures = 0;

  function showLoading(shown) {
    if (shown && !loading.isConnected) desktop.appendChild(loading);
    loading.classList.toggle('over', shown);
    loading.hidden = !shown;
  }

  function fetchBytes(url, size, onProgress) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer().then(function (b) { return new Uint8Array(b); });
      const reader = response.body.getReader();
      const bytes = new Uint8Array(size);
      let done = 0;
      return (function read() {
        return reader.read().then(function (part) {
          if (part.done) {
            if (done !== size) throw new Error(url + ': ' + done + ' of ' + size + ' bytes');
            return bytes;
          }
          if (done + part.value.length > size) throw new Error(url + ': more than ' + size + ' bytes');
          bytes.set(part.value, done);
          done += part.value.length;
          onProgress(done, size);
          return read();
        });
      })();
    });
  }

  function loadRest() {
    if (rest) return rest;
    rest = fetch('kestrava-rest.json').then(function (response) {
      if (!response.ok) throw new Error('kestrava-rest.json: ' + response.status);
      return response.json();
    }).then(function (index) {
      return fetchBytes('kestrava-rest.data', index.remote_package_size, function (done, total) {
        progress(done, total, 'データを読みこんでいます…');
      }).then(function (bytes) {
        for (const file of index.files) {
          FS.mkdirTree(file.filename.replace(/\/[^\/]*$/, ''));
          // The file is a view on the package: no copy.
          FS.writeFile(file.filename, bytes.subarray(file.start, file.end), {canOwn: true});
        }
      });
    }).then(function () {
      restLoaded = true;
      showLoading(false);
      const waiting = held;
      held = [];
      for (const what of waiting) send(what);
      onRestLoaded.forEach(function (f) { f(); });
      onRestLoaded = [];
      if (message.dataset.rest) say('');
      message.dataset.rest = '';
    }, function (err) {
      // Tried again after a while, a little longer each time; what waits
      // for it goes on waiting.
      console.warn(err);
      rest = null;
      restFailures += 1;
      say('ゲームのデータを読みこめませんでした。通信を確かめて下さい。少したってから、もう一度読みこみます。');
      message.dataset.rest = '1';
      setTimeout(loadRest, Math.min(10000, 1000 * restFailures));
    });
    return rest;
  }

  // ---- Events -----------------------------------------------------------

  // Every event runs to its end in the game, then the page is drawn again.
  // Until the core is up and the rest of the game's data has come, events
  // wait for them.
  function send(what) {
    if (!started && !ahead) return;
    if (message.dataset.note) say('');
    if (!started || !restLoaded) {
      held.push(what);
      showLoading(true);
      if (started) loadRest();
      return;
    }
    what();
    refresh();
  }

  function activeScreen() {
    for (let i = order.length - 1; i >= 0; --i) {
      const w = windows.get(order[i]);
      if (w && w.shown && w.enabled) return order[i];
    }
    return null;
  }

  document.addEventListener('keydown', function (e) {
    if ((!started && !ahead) || e.isComposing) return;
    const screen = activeScreen();
    if (!screen) return;
    const target = e.target;
    if (e.key === 'Escape') {
      e.preventDefault();
      send(function () { core.key(screen, 'Escape'); });
    } else if (e.key === 'Enter') {
      if (target.tagName === 'BUTTON' || target.tagName === 'TEXTAREA') return;
      if (target.tagName === 'SELECT' && target.dataset.list) {
        e.preventDefault();
        send(function () { core.activate(target.dataset.screen, target.dataset.name); });
        return;
      }
      e.preventDefault();
      send(function () { core.key(screen, 'Enter'); });
    } else if (e.key === ' ' && !/^(BUTTON|INPUT|TEXTAREA|SELECT)$/.test(target.tagName)) {
      e.preventDefault();
      send(function () { core.key(screen, 'Space'); });
    }
  });

  // ---- Drawing ----------------------------------------------------------

  function css(rgb) {
    return '#' + (rgb >>> 0).toString(16).padStart(6, '0');
  }

  // A picture's pixels, from the core's memory as it stands now (or, for the
  // title drawn ahead, its pictures as the page was given them).
  function pictureImage(id) {
    let image = pictures.get(id);
    if (image) return image;
    if (typeof id !== 'number' || !core) return null;
    const at = core.picture(id);
    if (!at) return null;
    const w = HEAPU32[at >>> 2], h = HEAPU32[(at >>> 2) + 1];
    image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, at + 8, w * h * 4).slice(), w, h);
    pictures.set(id, image);
    return image;
  }

  let scratch = null;  // where a picture drawn at another size is put first
  function drawPicture(canvas, id, w, h) {
    picturesNamed.add(id);
    if (canvas.dataset.picture === String(id) && canvas.width === w && canvas.height === h) return;
    canvas.dataset.picture = String(id);
    canvas.width = w;
    canvas.height = h;
    const image = id ? pictureImage(id) : null;
    if (!image) return;
    const ctx = canvas.getContext('2d');
    ctx.imageSmoothingEnabled = false;
    if (!(image instanceof ImageData)) {
      ctx.drawImage(image, 0, 0, w, h);
      return;
    }
    if (image.width === w && image.height === h) {
      ctx.putImageData(image, 0, 0);
      return;
    }
    scratch = scratch || document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    scratch.getContext('2d').putImageData(image, 0, 0);
    ctx.drawImage(scratch, 0, 0, w, h);
    scratch.width = scratch.height = 0;
  }

  // The element of a control, made once.
  function makeView(screen, c) {
    let el;
    switch (c.type) {
    case 'button':
      el = document.createElement('button');
      el.type = 'button';
      el.addEventListener('click', function () {
        const model = el.model;
        if (model.file) pickFile(screen, model);
        else send(function () { core.click(screen, model.name); });
      });
      break;
    case 'option':
    case 'check': {
      el = document.createElement('label');
      el.className = 'choice';
      const input = document.createElement('input');
      input.type = c.type === 'option' ? 'radio' : 'checkbox';
      const text = document.createElement('span');
      el.append(input, text);
      input.addEventListener('click', function (e) {
        e.preventDefault();
        send(function () { core.click(screen, el.model.name); });
      });
      break;
    }
    case 'frame':
      el = document.createElement('div');
      el.className = 'frame';
      el.appendChild(document.createElement('span')).className = 'legend';
      break;
    case 'text': {
      el = document.createElement(c.multiLine ? 'textarea' : 'input');
      if (!c.multiLine) el.type = 'text';
      el.spellcheck = false;
      el.autocomplete = 'off';
      let composing = false;
      const typed = function () { send(function () { core.type(screen, el.model.name, el.value); }); };
      el.addEventListener('compositionstart', function () { composing = true; });
      el.addEventListener('compositionend', function () { composing = false; typed(); });
      el.addEventListener('input', function (e) { if (!composing && !e.isComposing) typed(); });
      el.composing = function () { return composing; };
      break;
    }
    case 'combo':
    case 'list':
      el = document.createElement('select');
      if (c.type === 'list') {
        el.dataset.list = '1';
        el.size = Math.max(2, Math.floor(c.h / 16));
        el.addEventListener('dblclick', function () {
          send(function () { core.activate(screen, el.model.name); });
        });
      }
      el.dataset.screen = screen;
      el.dataset.name = c.name;
      el.addEventListener('change', function () {
        send(function () { core.choose(screen, el.model.name, el.selectedIndex); });
      });
      break;
    case 'picture':
    case 'image':
      el = document.createElement('div');
      el.className = 'picture';
      el.appendChild(document.createElement('canvas'));
      el.addEventListener('click', function () {
        if (el.model.enabled) send(function () { core.click(screen, el.model.name); });
      });
      break;
    case 'gauge':
      el = document.createElement('div');
      el.className = 'gauge';
      el.appendChild(document.createElement('div'));
      break;
    default:
      el = document.createElement('div');
      el.className = 'label';
      el.addEventListener('click', function () {
        if (el.model.enabled) send(function () { core.click(screen, el.model.name); });
      });
    }
    el.classList.add('c', c.type);
    el.dataset.control = c.name;
    el.pulseSeen = c.pulse;
    return el;
  }

  function syncView(el, c) {
    el.model = c;
    const s = el.style;
    s.left = c.x + 'px';
    s.top = c.y + 'px';
    s.width = c.w + 'px';
    s.height = c.h + 'px';
    el.classList.toggle('hidden', !c.visible);
    el.classList.toggle('disabled', !c.enabled);
    el.classList.toggle('border', !!c.border);
    s.color = c.fore !== undefined ? css(c.fore) : '';
    s.backgroundColor = c.back !== undefined && c.type !== 'button' ? css(c.back) : '';
    s.fontWeight = c.bold ? 'bold' : '';
    s.fontSize = (c.size * 4 / 3) + 'px';
    s.textAlign = c.align;
    switch (c.type) {
    case 'button':
      if (el.textContent !== c.caption) el.textContent = c.caption;
      el.disabled = !c.enabled;
      break;
    case 'option':
    case 'check': {
      const input = el.firstChild;
      input.checked = c.type === 'option' ? c.chosen : c.checked;
      input.disabled = !c.enabled;
      if (el.lastChild.textContent !== c.caption) el.lastChild.textContent = c.caption;
      break;
    }
    case 'frame':
      if (el.firstChild.textContent !== c.caption) el.firstChild.textContent = c.caption;
      el.firstChild.hidden = !c.caption;
      break;
    case 'text':
      el.readOnly = c.readOnly;
      el.disabled = !c.enabled;
      if (c.maxLength > 0) el.maxLength = c.maxLength; else el.removeAttribute('maxlength');
      if (el.value !== c.text && !(document.activeElement === el && el.composing())) el.value = c.text;
      break;
    case 'combo':
    case 'list': {
      const items = Array.from(el.options, function (o) { return o.text; });
      if (items.length !== c.items.length || items.some(function (t, i) { return t !== c.items[i]; })) {
        el.replaceChildren.apply(el, c.items.map(function (t) { const o = document.createElement('option'); o.text = t; return o; }));
      }
      el.selectedIndex = c.chosen;
      el.disabled = !c.enabled;
      break;
    }
    case 'picture':
    case 'image': {
      const canvas = el.firstChild;
      const w = c.picture ? (c.stretch ? c.w : c.pw) : 0;
      const h = c.picture ? (c.stretch ? c.h : c.ph) : 0;
      drawPicture(canvas, c.picture, w, h);
      let hint = el.querySelector('.hint');
      if (!c.picture && c.caption) {
        if (!hint) hint = el.appendChild(document.createElement('div')), hint.className = 'hint';
        hint.textContent = c.caption;
      } else if (hint) {
        hint.remove();
      }
      break;
    }
    case 'gauge': {
      const share = c.maximum > 0 ? Math.min(1, Math.max(0, c.value / c.maximum)) : 0;
      const bar = el.firstChild;
      bar.style.transitionDuration = (c.pace > 0 ? Math.min(400, c.pace) : 400) + 'ms';
      bar.style.width = (share * 100) + '%';
      bar.style.backgroundColor = c.fore !== undefined ? css(c.fore) : share > 0.5 ? '#4cc24c' : share > 0.25 ? '#e8b830' : '#e04a3a';
      s.color = '';
      s.backgroundColor = c.back !== undefined ? css(c.back) : '';
      break;
    }
    default:
      if (el.textContent !== c.caption) el.textContent = c.caption;
    }
    if (c.pulse !== el.pulseSeen) {
      el.pulseSeen = c.pulse;
      const kind = c.pulseKind === 'hit' ? 'hit' : c.pulseKind === 'flash' ? 'flash' : '';
      if (kind) {
        const natural = kind === 'hit' ? 360 : 480;
        el.classList.remove('pulse-hit', 'pulse-flash');
        void el.offsetWidth;  // starts the animation again
        el.style.animationDuration = (c.pace > 0 ? Math.min(natural, c.pace) : natural) + 'ms';
        el.classList.add('pulse-' + kind);
      }
    }
  }

  function makeWindow(s) {
    const root = document.createElement('div');
    root.className = 'window';
    root.dataset.screen = s.name;
    let title = null;
    if (!s.borderless) {
      title = root.appendChild(document.createElement('div'));
      title.className = 'titlebar';
      title.appendChild(document.createElement('span'));
      const close = title.appendChild(document.createElement('button'));
      close.className = 'closebox';
      close.type = 'button';
      close.textContent = '×';
      close.title = '閉じる';
      close.tabIndex = -1;
      close.addEventListener('click', function () { send(function () { core.windowClose(s.name); }); });
    }
    const client = root.appendChild(document.createElement('div'));
    client.className = 'client';
    const background = client.appendChild(document.createElement('canvas'));
    background.className = 'background';
    root.addEventListener('pointerdown', function () { raise(s.name); }, true);
    desktop.appendChild(root);
    return {root: root, title: title, client: client, background: background, views: new Map(), shown: false, enabled: true, w: 0, h: 0};
  }

  function raise(name) {
    const i = order.indexOf(name);
    if (i < 0 || i === order.length - 1) return;
    order.splice(i, 1);
    order.push(name);
    stack();
  }

  function stack() {
    const top = activeScreen();
    order.forEach(function (name, i) {
      const w = windows.get(name);
      w.root.style.zIndex = String(10 + i);
      w.root.classList.toggle('inactive', name !== top);
    });
  }

  // The windows are centred in the page at one scale for all: a whole
  // number when the largest fits at 1 or more (pixel art stays crisp), less
  // on a screen too small for it, such as a phone held sideways.
  function layout() {
    let widest = 0, tallest = 0;
    windows.forEach(function (w) {
      if (!w.shown) return;
      widest = Math.max(widest, w.w + 2);
      tallest = Math.max(tallest, w.h + (w.title ? 22 : 0) + 2);
    });
    // The tools' strip along the bottom is kept clear.
    const vw = desktop.clientWidth, vh = desktop.clientHeight - TOOLS_HEIGHT;
    if (widest > 0) {
      const fit = Math.min(vw / widest, vh / tallest);
      scale = fit >= 1 ? Math.floor(fit) : fit;
    }
    windows.forEach(function (w) {
      const width = (w.w + 2) * scale, height = (w.h + (w.title ? 22 : 0) + 2) * scale;
      w.root.style.transform = 'scale(' + scale + ')';
      w.root.style.left = Math.round((vw - width) / 2) + 'px';
      w.root.style.top = Math.max(0, Math.round((vh - height) / 2)) + 'px';
    });
  }
  window.addEventListener('resize', layout);

  function syncWindow(w, s) {
    w.enabled = s.enabled;
    w.root.classList.toggle('disabled', !s.enabled);
    if (w.title && w.title.firstChild.textContent !== s.caption) w.title.firstChild.textContent = s.caption;
    if (w.title) w.title.lastChild.hidden = !s.closeBox;
    w.w = s.w;
    w.h = s.h;
    w.client.style.width = s.w + 'px';
    w.client.style.height = s.h + 'px';
    w.client.style.backgroundColor = s.back !== undefined ? css(s.back) : '';
    w.background.hidden = !s.background;
    if (s.background) drawPicture(w.background, s.background, s.w, s.h);

    const seen = new Set();
    for (const c of s.controls) {
      seen.add(c.name);
      if (c.type === 'timer') continue;
      let el = w.views.get(c.name);
      if (!el) {
        el = makeView(s.name, c);
        w.views.set(c.name, el);
        const parent = c.in && w.views.get(c.in) ? w.views.get(c.in) : w.client;
        parent.appendChild(el);
      }
      syncView(el, c);
    }
    w.views.forEach(function (el, name) {
      if (!seen.has(name)) { el.remove(); w.views.delete(name); }
    });
  }

  // A timer runs while it is enabled, on a shown screen or not, at its
  // interval; each tick is one event.
  function syncTimers(frame) {
    const running = new Set();
    for (const s of frame.screens) {
      for (const c of s.controls) {
        if (c.type !== 'timer' || !c.enabled) continue;
        const key = s.name + '/' + c.name;
        running.add(key);
        const interval = Math.max(1, c.interval);
        const t = timers.get(key);
        if (t && t.interval === interval) continue;
        if (t) clearInterval(t.id);
        const screen = s.name, name = c.name;
        timers.set(key, {interval: interval, id: setInterval(function () {
          if (tickLog) tickLog.push([key, interval, performance.now()]);
          send(function () { core.tick(screen, name); });
        }, interval)});
      }
    }
    timers.forEach(function (t, key) {
      if (!running.has(key)) { clearInterval(t.id); timers.delete(key); }
    });
  }

  function clearWindows() {
    windows.forEach(function (w) { w.root.remove(); });
    windows.clear();
    order = [];
    timers.forEach(function (t) { clearInterval(t.id); });
    timers.clear();
    ahead = false;
  }

  // When a frame with its fonts reaches the screen, in ms since the page was
  // asked for (web/tools/measure.py reads them): the title's first frame,
  // and the first that the running core drew.
  function mark(name, then) {
    window[name] = null;
    document.fonts.ready.then(function () {
      requestAnimationFrame(function () {
        window[name] = performance.now();
        if (then) setTimeout(then, 0);
      });
    });
  }

  function refresh() {
    const frame = JSON.parse(core.frame());
    playSounds(core.sounds());
    if (frame.ended) {
      clearWindows();
      started = false;
      persist();
      say('ゲームを終了しました。ページを読みこみ直すと、また遊べます。');
      return;
    }
    draw(frame);
    // The rest of the game's data is fetched once the core's title is up.
    if (window.kestravaCoreFrame === undefined && order.length) mark('kestravaCoreFrame', loadRest);
    syncTimers(frame);
    if (folderChanged) persistIfChanged();
  }

  // The screens of a frame, drawn.
  function draw(frame) {
    const loaded = new Set();
    let newlyShown = null;
    picturesNamed.clear();
    for (const s of frame.screens) {
      loaded.add(s.name);
      let w = windows.get(s.name);
      if (!w && !s.visible) continue;
      if (!w) {
        w = makeWindow(s);
        windows.set(s.name, w);
        order.push(s.name);
      }
      syncWindow(w, s);
      if (s.visible && !w.shown) newlyShown = s.name;
      w.shown = s.visible;
      w.root.hidden = !s.visible;
    }
    windows.forEach(function (w, name) {
      if (!loaded.has(name)) {
        w.root.remove();
        windows.delete(name);
        order = order.filter(function (n) { return n !== name; });
      }
    });
    if (newlyShown) {
      raise(newlyShown);
      focusFirst(windows.get(newlyShown));
      if (window.kestravaFirstFrame === undefined) mark('kestravaFirstFrame');
    }
    pictures.forEach(function (image, id) {
      if (picturesNamed.has(id)) return;
      if (image.close) image.close();  // the title drawn ahead's, once the core's frame has taken over
      pictures.delete(id);
    });
    stack();
    layout();
  }

  function focusFirst(w) {
    const el = w.client.querySelector('button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled])');
    if (el && !w.root.contains(document.activeElement)) el.focus({preventScroll: true});
  }

  // ---- Files the player picks -------------------------------------------

  const pick = document.getElementById('pick-file');
  function pickFile(screen, button) {
    pick.accept = (/\(([^)]*)\)/.exec(button.file.filter || '') || ['', ''])[1].split(/\s+/)
      .map(function (p) { return p.replace(/^\*/, ''); }).join(',');
    pick.onchange = function () {
      const file = pick.files[0];
      pick.value = '';
      if (!file) return;
      file.arrayBuffer().then(function (bytes) {
        FS.mkdirTree('/tmp/picked');
        const path = '/tmp/picked/' + file.name.replace(/[\/\0]/g, '_');
        FS.writeFile(path, new Uint8Array(bytes));
        send(function () {
          core.type(screen, button.file.target, path);
          core.click(screen, button.name);
        });
      });
    };
    pick.click();
  }

  // ---- The player's folder in the browser's store -------------------------

  let lastFolder = '';
  let syncing = false, again = false, storeFailed = false;
  // Whether a file in the player's folder may have changed since it was last
  // looked at: set by every write, rename and removal there, so that the
  // events that change nothing there (a battle's ticks) cost no look.
  let folderChanged = true;

  function watchFolder() {
    const mine = function (path) { return typeof path === 'string' && (path === PLAYER || path.startsWith(PLAYER + '/')); };
    const watch = function (name, paths) {
      const call = FS[name];
      FS[name] = function () {
        if (paths(arguments).some(mine)) folderChanged = true;
        return call.apply(this, arguments);
      };
    };
    const streamPath = function (stream) { return stream && stream.path; };
    watch('open', function (a) { return [typeof a[0] === 'string' ? a[0] : '']; });
    watch('write', function (a) { return [streamPath(a[0])]; });
    watch('ftruncate', function (a) { return [streamPath(FS.getStream(a[0]))]; });
    watch('truncate', function (a) { return [a[0]]; });
    watch('rename', function (a) { return [a[0], a[1]]; });
    watch('unlink', function (a) { return [a[0]]; });
    watch('rmdir', function (a) { return [a[0]]; });
    watch('mkdir', function (a) { return [a[0]]; });
    watch('symlink', function (a) { return [a[1]]; });
    watch('utime', function (a) { return [a[0]]; });
  }

  // Whether every file of the player's folder is in the browser's store.
  window.kestravaStored = function () {
    return started && !syncing && !again && !storeFailed && folderStamp() === lastFolder;
  };

  function folderStamp() {
    const parts = [];
    (function walk(dir) {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const st = FS.stat(path);
        if (FS.isDir(st.mode)) walk(path);
        else parts.push(path + ':' + st.size + ':' + st.mtime.getTime());
      }
    })(PLAYER);
    return parts.sort().join('|');
  }

  function persistIfChanged() {
    folderChanged = false;
    const now = folderStamp();
    if (now === lastFolder) return;
    lastFolder = now;
    persist();
  }

  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      storeFailed = !!err;
      if (err) say('ブラウザーの保存領域に書きこめませんでした（空きがないか、保存が許されていません）。ゲームの中のデータはこのページに残っています。「エクスポート」でセーブデータをダウンロードして下さい。');
      else if (message.dataset.storage) say('');
      message.dataset.storage = err ? '1' : '';
      if (again) { again = false; persist(); }
    });
  }

  // ---- Export and import ----------------------------------------------------

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }

  document.getElementById('export').addEventListener('click', function () {
    if (!started) return;
    const saves = FS.readdir(PLAYER).filter(function (n) { return /\.kst$/.test(n); });
    if (!saves.length) {
      note('セーブデータがまだありません。ゲームの中で保存してから、エクスポートして下さい。');
      return;
    }
    for (const name of saves) {
      download(name, FS.readFile(PLAYER + '/' + name));
      const base = name.replace(/\.kst$/, '');
      for (const other of FS.readdir(PLAYER)) {
        if (other !== name && other.startsWith(base + '.') && !/\.tmp$/.test(other)) download(other, FS.readFile(PLAYER + '/' + other));
      }
    }
  });

  const importFile = document.getElementById('import-file');
  document.getElementById('import').addEventListener('click', function () { importFile.click(); });
  importFile.addEventListener('change', function () {
    const files = Array.from(importFile.files);
    importFile.value = '';
    Promise.all(files.map(function (file) {
      return file.arrayBuffer().then(function (bytes) {
        const name = file.name.replace(/[\/\0]/g, '_');
        if (name.startsWith('.')) return null;
        FS.writeFile(PLAYER + '/' + name, new Uint8Array(bytes));
        return name;
      });
    })).then(function (names) {
      names = names.filter(Boolean);
      if (names.length) note('読みこみました：' + names.join('、') + '。タイトルの「育成の続きから」で続きを遊べます。');
      persistIfChanged();
    });
  });

  // ---- Sound -----------------------------------------------------------------

  // Browsers play no sound before the player's first click or key; what the
  // game asks for before then is only noted.
  let audio = null;
  const sounds = new Map();  // alias -> {path, buffer, source}
  function wake() {
    if (audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    sounds.forEach(function (s) { decode(s); });
  }
  document.addEventListener('pointerdown', wake, true);
  document.addEventListener('keydown', wake, true);

  function decode(s) {
    if (!audio || s.buffer || s.decoding) return;
    let path = s.path;
    if (path.startsWith(DATA + '/') && !restLoaded) {
      onRestLoaded.push(function () { decode(s); });
      return;
    }
    if (/\.mid$/i.test(path)) path = path.replace(/^\/data\/Midi\//, 'music/').replace(/\.mid$/i, '.ogg');
    s.decoding = true;
    const bytes = path.startsWith('/') ? Promise.resolve(FS.readFile(path).slice().buffer)
                                       : fetch(path).then(function (r) { if (!r.ok) throw new Error(path); return r.arrayBuffer(); });
    bytes.then(function (b) { return audio.decodeAudioData(b); }).then(function (buffer) {
      s.buffer = buffer;
      if (s.wanted) startSound(s);
    }).catch(function () { /* a sound that cannot be played is left silent, as on the desktop */ });
  }

  function startSound(s) {
    stopSound(s);
    if (!audio || !s.buffer) { s.wanted = true; return; }
    s.wanted = false;
    const source = audio.createBufferSource();
    source.buffer = s.buffer;
    source.connect(audio.destination);
    source.start();
    s.source = source;
  }

  function stopSound(s) {
    s.wanted = false;
    if (s.source) {
      try { s.source.stop(); } catch (e) { /* already ended */ }
      s.source = null;
    }
  }

  function playSounds(text) {
    for (const line of text.split('\n')) {
      if (!line) continue;
      const words = line.split(' ');
      const what = words[0], alias = words[1];
      if (what === 'open') {
        const s = {path: words.slice(2).join(' '), buffer: null, source: null, wanted: false};
        sounds.set(alias, s);
        decode(s);
      } else if (sounds.has(alias)) {
        const s = sounds.get(alias);
        if (what === 'play') startSound(s);
        else if (what === 'stop') stopSound(s);
        else if (what === 'close') { stopSound(s); sounds.delete(alias); }
      }
    }
  }

  // ---- Go ----------------------------------------------------------------------

  // The title drawn ahead, then the core; the core alone when the title
  // cannot be had or another tab has the player's folder.
  Promise.all([window.kestravaTitle, folderHeld]).then(function (both) {
    const title = both[0];
    if (!title || !both[1]) return loadCore();
    ahead = true;
    title.images.forEach(function (p) { pictures.set(p[0], p[1]); });
    showLoading(false);
    draw(title.frame);
    document.fonts.ready.then(function () {
      requestAnimationFrame(function () { setTimeout(loadCore, 0); });
    });
  });
})();
