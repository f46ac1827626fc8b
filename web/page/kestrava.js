// The game's face in a browser. The rules all run in the game's WebAssembly
// (kestrava-core.js, built from web/bridge.cpp over the same core as the
// desktop game): this page draws the screens that it describes, the same
// windows with their captions and controls, and hands it the player's
// clicks, typing, keys and the ticks of its timers.
//
// The player's folder is /player in emscripten's file system. It is read
// from the browser's store (store.js) before the game starts, and after
// every move the core names the files a finished write or a removal
// changed there; the page writes them to the store, a change set in one
// transaction. One tab plays at a time (a Web Lock), as one game plays on a
// folder on the desktop.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const PLAYER = '/player';
  const DATA = '/data';
  const TOOLS_HEIGHT = 26;
  // A file in the store larger than this was never written by the game (its
  // largest are a few hundred KB): it is listed to be removed, not read.
  const LARGEST_STORED = 16 << 20;

  const desktop = document.getElementById('desktop');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const message = document.getElementById('message');
  const panel = document.getElementById('panel');
  const stage = document.getElementById('stage');
  const savingMark = document.getElementById('saving');

  let core = null;           // the bridge's functions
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

  // ---- The page's life ------------------------------------------------------

  // The page is in one of these states; each says whether the player's moves
  // reach the game and whether the player's folder may be looked at and
  // changed (the tools: 保存データ, バックアップ, インポート). Nothing is
  // written to the browser's store but in 'running' and 'ended', which this
  // tab reaches only holding the folder's lock, with the store read whole.
  const STATES = {
    loading: {moves: false, folder: false},  // the page is on its way
    ahead: {moves: 'wait', folder: false},   // the title drawn ahead shows; the core is coming
    running: {moves: true, folder: true},    // the game plays
    refused: {moves: false, folder: false},  // another tab plays, or the browser gives no lock
    ended: {moves: false, folder: true},     // the player ended the game
    failed: {moves: false, folder: false},   // the core or the store could not be had
  };
  let state = 'loading';
  const tools = Array.from(document.querySelectorAll('#tools button'));

  function enter(next) {
    state = next;
    document.body.dataset.state = next;
    for (const b of tools) b.disabled = !STATES[next].folder;
  }
  enter('loading');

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

  // A word in the middle of the page in place of the game, with buttons.
  function showPanel(text, buttons) {
    panel.replaceChildren();
    const p = panel.appendChild(document.createElement('p'));
    p.textContent = text;
    const row = panel.appendChild(document.createElement('div'));
    row.className = 'buttons';
    for (const [label, action] of buttons) {
      const b = row.appendChild(document.createElement('button'));
      b.type = 'button';
      b.textContent = label;
      b.addEventListener('click', action);
    }
    panel.hidden = false;
    const first = row.querySelector('button');
    if (first) first.focus({preventScroll: true});
  }

  function hidePanel() {
    panel.hidden = true;
    panel.replaceChildren();
  }

  function reload() { location.reload(); }

  // The core cannot come: the page reads only a word about it.
  function failed(text) {
    clearWindows();
    loading.remove();
    enter('failed');
    showPanel(text || 'ゲームを読みこめませんでした。通信を確かめて、ページを読みこみ直して下さい。', [['読みこみ直す', reload]]);
  }

  function refuse(why) {
    clearWindows();
    loading.remove();
    enter('refused');
    showPanel(why === 'none'
      ? 'このブラウザーでは、ほかのタブで同じセーブデータを使っていないかを確かめられないため、ゲームを始めません' +
        '（二つのタブで遊ぶと、セーブデータが消えることがあります）。このページは https のアドレスか、' +
        'ゲームを配っているパソコンの上で http://localhost から開いて下さい。'
      : 'このブラウザーのほかのタブでKestravaを遊んでいます。二つのタブで同じセーブデータを使うと消えることがあるので、' +
        'ここでは始めません。そちらのタブを閉じてから、読みこみ直して下さい。', [['読みこみ直す', reload]]);
  }

  // ---- Starting ---------------------------------------------------------

  function progress(done, total, text) {
    loadingFill.style.width = total > 0 ? Math.round(100 * done / total) + '%' : '0';
    if (text) loadingText.textContent = text;
  }

  // The lock on the browser's player folder, asked for by index.html as soon
  // as it is read: 'held', 'taken' (another tab has it) or 'none' (the
  // browser offers no locks, as on a page that is not a secure context).
  const folderHeld = window.kestravaFolderHeld;
  // The player's folder as the store holds it, read once this tab holds the
  // lock: the files to write into the game's folder, and those too large to.
  let storeRead = null;
  const tooLarge = [];  // paths of files in the store the game never read
  function readStore() {
    storeRead = KestravaStore.readAll(PLAYER, LARGEST_STORED);
    storeRead.catch(function (err) {
      console.warn(err);
      failed('ブラウザーの保存領域を読めませんでした。このまま遊ぶと、保存してあるセーブデータを消してしまうことがあるので、' +
             'ゲームを始めません。ページを読みこみ直して下さい。');
    });
  }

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
    script.addEventListener('error', function () { failed(); });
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
    }],
    // The player's folder is written from the store once the core's memory
    // is there, which its files are written into, and before the game
    // starts. A store that could not be read starts no game.
    preRun: [function () {
      addRunDependency('player-folder');
      storeRead.then(function (files) {
        for (const file of files) {
          if (file.tooLarge) {
            tooLarge.push(file.path);
            continue;
          }
          const path = PLAYER + '/' + file.path;
          FS.mkdirTree(path.replace(/\/[^\/]*$/, ''));
          FS.writeFile(path, file.bytes);
          FS.utime(path, file.saved, file.saved);
        }
        removeRunDependency('player-folder');
      }, function () { /* failed() has said so */ });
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
    onRuntimeInitialized: function () { start(); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  function start() {
    const c = Module.cwrap;
    core = {
      start: c('kv_start', 'string', ['string', 'string', 'number']),
      frame: c('kv_frame', 'string', []),
      sounds: c('kv_sounds', 'string', []),
      changes: c('kv_changes', 'string', []),
      folder: c('kv_folder', 'string', []),
      incomingLimit: c('kv_incoming_limit', 'string', ['string']),
      checkIncoming: c('kv_check_incoming', 'string', ['string', 'string']),
      bringIn: c('kv_bring_in', 'string', ['string', 'string', 'string']),
      otherName: c('kv_other_name', 'string', ['string']),
      remove: c('kv_remove', 'string', ['string']),
      picture: c('kv_picture', 'number', ['number']),
      click: c('kv_click', 'string', ['string', 'string']),
      type: c('kv_type', 'string', ['string', 'string', 'string']),
      choose: c('kv_choose', 'string', ['string', 'string', 'number']),
      activate: c('kv_activate', 'string', ['string', 'string']),
      key: c('kv_key', 'string', ['string', 'string']),
      tick: c('kv_tick', 'string', ['string', 'string']),
      windowClose: c('kv_window_close', 'string', ['string']),
    };
    play();
  }

  // A game from the title, on the player's folder: as the page starts, and
  // again after the player ended one.
  function play() {
    hidePanel();
    const seed = Number(params.get('seed') || 0);
    const refused = core.start(PLAYER, DATA, seed);
    // Moves made on the title drawn ahead wait on, behind the bar.
    showLoading(held.length > 0);
    if (refused) {
      failed(refused);
      return;
    }
    enter('running');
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
  // On the title drawn ahead, and until the rest of the game's data has
  // come, events wait for them.
  function send(what) {
    const moves = STATES[state].moves;
    if (!moves) return;
    if (message.dataset.note) say('');
    if (moves === 'wait' || !restLoaded) {
      held.push(what);
      showLoading(true);
      if (moves === true) loadRest();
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
    if (!STATES[state].moves || e.isComposing || e.target.closest('dialog, #panel, #tools')) return;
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

  // A label or picture that does something when clicked is pressed by Enter
  // and Space too, once the keyboard has it.
  function pressedByKeys(el) {
    el.addEventListener('keydown', function (e) {
      if ((e.key !== 'Enter' && e.key !== ' ') || e.isComposing || !el.classList.contains('clickable')) return;
      e.preventDefault();
      e.stopPropagation();
      el.click();
    });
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
      // The options of one group are one radio group: Tab stops at it once,
      // the arrow keys move within it.
      if (c.type === 'option') input.name = screen + '/' + (c.in || '') + '/' + c.group;
      const text = document.createElement('span');
      el.append(input, text);
      // The box the browser ticked is the player's move; what shows after
      // it is what the game made of it (the frame drawn next).
      input.addEventListener('change', function () {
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
      pressedByKeys(el);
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
      pressedByKeys(el);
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
    if (c.type === 'label' || c.type === 'picture' || c.type === 'image') {
      // Clickable: in the keyboard's order, under a pointing hand.
      const clickable = !!c.clickable && c.enabled && c.visible;
      if (el.classList.contains('clickable') !== clickable) {
        el.classList.toggle('clickable', clickable);
        if (clickable) {
          el.tabIndex = 0;
          el.setAttribute('role', 'button');
        } else {
          el.removeAttribute('tabindex');
          el.removeAttribute('role');
        }
      }
    }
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
    stage.appendChild(root);
    return {root: root, title: title, client: client, background: background, views: new Map(), shown: false, enabled: true,
            w: 0, h: 0, focus: null};
  }

  function raise(name) {
    const i = order.indexOf(name);
    if (i < 0 || i === order.length - 1) return;
    order.splice(i, 1);
    order.push(name);
    stack();
  }

  // The active window (the last shown that takes moves) is on top; the
  // others are inert, out of the keyboard's way, as covered and disabled
  // windows are on the desktop.
  function stack() {
    const top = activeScreen();
    order.forEach(function (name, i) {
      const w = windows.get(name);
      w.root.style.zIndex = String(10 + i);
      w.root.classList.toggle('inactive', name !== top);
      w.root.inert = name !== top;
    });
  }

  // ---- The scale -------------------------------------------------------------

  // Every window is drawn at one scale for the whole session, chosen from the
  // page's size and the largest window the game shows (the core's frame says
  // how large): a whole number where that fills the page well, as pixel art
  // stays crisp at whole steps, and a fraction where a whole number would
  // leave most of the page empty (then pictures are drawn smooth, as the
  // desktop's zoom draws them between whole steps). The player may choose
  // another with the zoom in the tools' strip, kept in the browser. The
  // browser's own zoom is left to act: a change of the device's pixel ratio
  // chooses nothing anew, only a change of the page's size does.
  const ZOOMS = [0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4];
  const ZOOM_KEPT = 'kestrava-zoom';
  // CSS zoom, where the browser has it and measures what it zoomed as drawn
  // (WebKit draws it but measures as if unzoomed, which its own WebDriver
  // and any measuring script trip over); a transform otherwise.
  const zoomable = (function () {
    if (!window.CSS || !CSS.supports || !CSS.supports('zoom', '2')) return false;
    const probe = document.body.appendChild(document.createElement('div'));
    probe.style.cssText = 'position:absolute;visibility:hidden;zoom:2;width:10px;height:10px';
    const drawn = probe.getBoundingClientRect().width;
    probe.remove();
    return Math.abs(drawn - 20) < 0.5;
  })();
  let largest = {w: 576, h: 380};
  let chosenZoom = ZOOMS.includes(Number(localStorage.getItem(ZOOM_KEPT))) ? Number(localStorage.getItem(ZOOM_KEPT)) : 0;
  let fitted = 0;
  let pageSize = '';

  function fittedScale() {
    const vw = desktop.clientWidth, vh = desktop.clientHeight - TOOLS_HEIGHT;
    const fit = Math.min(vw / (largest.w + 2), vh / (largest.h + 24));
    const whole = Math.floor(fit);
    if (whole >= 1 && (whole / fit) * (whole / fit) >= 0.5) return whole;
    return Math.max(0.25, Math.floor(fit * 20) / 20);
  }

  function chooseScale() {
    const size = desktop.clientWidth + 'x' + desktop.clientHeight;
    if (size !== pageSize || !fitted) {
      pageSize = size;
      fitted = fittedScale();
    }
    scale = chosenZoom || fitted;
    stage.classList.toggle('smooth', scale !== Math.round(scale));
    if (zoomable) {
      stage.style.zoom = String(scale);
    } else {
      stage.style.transform = 'scale(' + scale + ')';
    }
    zoomShown.textContent = Math.round(scale * 100) + '%';
    zoomShown.title = chosenZoom ? 'ゲームの大きさ（押すと画面に合わせた大きさに戻します）' : 'ゲームの大きさ（画面に合わせています）';
  }

  // The windows are centred in the page, above the tools' strip, the last
  // shown on top.
  function layout() {
    chooseScale();
    const vw = desktop.clientWidth / scale, vh = (desktop.clientHeight - TOOLS_HEIGHT) / scale;
    windows.forEach(function (w) {
      const width = w.w + 2, height = w.h + (w.title ? 22 : 0) + 2;
      w.root.style.left = Math.round((vw - width) / 2) + 'px';
      w.root.style.top = Math.max(0, Math.round((vh - height) / 2)) + 'px';
    });
  }
  window.addEventListener('resize', layout);

  function zoomTo(next) {
    chosenZoom = next;
    if (next) localStorage.setItem(ZOOM_KEPT, String(next));
    else localStorage.removeItem(ZOOM_KEPT);
    layout();
  }
  const zoomShown = document.getElementById('zoom-now');
  document.getElementById('zoom-out').addEventListener('click', function () {
    const smaller = ZOOMS.filter(function (z) { return z < scale - 0.001; });
    if (smaller.length) zoomTo(smaller[smaller.length - 1]);
  });
  document.getElementById('zoom-in').addEventListener('click', function () {
    const larger = ZOOMS.filter(function (z) { return z > scale + 0.001; });
    if (larger.length) zoomTo(larger[0]);
  });
  zoomShown.addEventListener('click', function () { zoomTo(0); });

  function syncWindow(w, s) {
    w.enabled = s.enabled;
    w.focus = s.focus || null;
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
    keepChanges();
    if (frame.ended) {
      ended();
      return;
    }
    draw(frame);
    // The rest of the game's data is fetched once the core's title is up.
    if (window.kestravaCoreFrame === undefined && order.length) mark('kestravaCoreFrame', loadRest);
    syncTimers(frame);
  }

  // The player ended the game (終了): the page offers another, and the
  // player's folder can still be looked at, backed up and added to.
  function ended() {
    clearWindows();
    enter('ended');
    say('');
    showPanel('ゲームを終了しました。', [['もう一度遊ぶ', play], ['保存データを見る', openStorage]]);
  }

  // The screens of a frame, drawn.
  function draw(frame) {
    if (frame.largest) largest = frame.largest;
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
      if (window.kestravaFirstFrame === undefined) mark('kestravaFirstFrame');
    }
    pictures.forEach(function (image, id) {
      if (picturesNamed.has(id)) return;
      if (image.close) image.close();  // the title drawn ahead's, once the core's frame has taken over
      pictures.delete(id);
    });
    stack();
    layout();
    keepFocus(!!newlyShown);
  }

  // Whether an element takes the keyboard now.
  function focusable(el) {
    return !!el && !el.disabled && el.tabIndex >= 0 && !el.closest('.hidden, [inert]') && el.getClientRects().length > 0;
  }

  // The keyboard is with the active window: on the control it had, while
  // that can still take it; otherwise on the control a player would press
  // next (the screen names it, or the first in order), as a window opens,
  // and when the control that had it was hidden or disabled (Fight! once
  // pressed, 話をする once the talk is on).
  function keepFocus(opened) {
    const top = activeScreen();
    if (!top) return;
    const w = windows.get(top);
    const now = document.activeElement;
    if (now && now.closest('dialog[open], #panel, #tools')) return;
    if (!opened && now && w.root.contains(now) && focusable(now)) return;
    const named = w.focus && w.views.get(w.focus);
    const first = named && focusable(named.matches('.choice') ? named.firstChild : named) ? named
      : Array.from(w.client.querySelectorAll('button, input, select, textarea, [tabindex="0"]')).find(focusable);
    if (!first) return;
    const target = first.matches('.choice') ? first.firstChild : first;
    if (focusable(target)) target.focus({preventScroll: true});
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

  // The changes the core named and the store does not hold yet, path ->
  // {bytes, saved} or {removed: true}; the set being written; how many
  // writes in a row failed.
  let pending = new Map();
  let writing = null;
  let failures = 0;
  let retry = null;
  let askedToKeep = false;

  function saving() { return writing !== null || pending.size > 0; }

  // What the core says a finished write or a removal changed in the
  // player's folder, taken as it stands now and written to the store.
  function keepChanges() {
    const changes = JSON.parse(core.changes());
    for (const change of changes) {
      const path = PLAYER + '/' + change.path;
      let kept = {removed: true};
      if (!change.removed) {
        try {
          kept = {bytes: FS.readFile(path), saved: FS.stat(path).mtime.getTime()};
        } catch (err) { /* gone again since: removed */ }
      }
      pending.set(change.path, kept);
    }
    if (changes.length && !retry) commit();
  }

  // One change set at a time, in one transaction: the store holds each file
  // as it was before the set or as it is after it. A set that fails is kept
  // and written again, later each time; what changes meanwhile joins it.
  function commit() {
    retry = null;
    if (writing || !pending.size) {
      showSaving();
      return;
    }
    writing = pending;
    pending = new Map();
    showSaving();
    KestravaStore.write(PLAYER, writing).then(function () {
      writing = null;
      failures = 0;
      if (message.dataset.storage) say('');
      message.dataset.storage = '';
      askToKeep();
      commit();
    }, function (err) {
      console.warn(err);
      writing.forEach(function (change, path) { if (!pending.has(path)) pending.set(path, change); });
      writing = null;
      failures += 1;
      say(err.kind === 'full'
        ? 'ブラウザーの保存領域がいっぱいで、セーブデータを書きこめません。「保存データ」でいらないものを消すか、' +
          '「バックアップ」でダウンロードして下さい。書きこめるまで、このページを閉じないで下さい。'
        : 'ブラウザーの保存領域にセーブデータを書きこめませんでした。少ししてから、もう一度書きこみます。' +
          '書きこめるまで、このページを閉じないで下さい。');
      message.dataset.storage = '1';
      retry = setTimeout(commit, Math.min(30000, 1000 * Math.pow(2, Math.min(failures, 5))));
      showSaving();
    });
  }

  function showSaving() {
    const now = saving();
    document.body.dataset.saving = now ? (failures ? 'failing' : 'writing') : '';
    savingMark.hidden = !now;
    savingMark.textContent = failures ? '保存できていません' : '保存中…';
  }

  // Until the store holds every change, closing or reloading the tab asks.
  window.addEventListener('beforeunload', function (e) {
    if (!saving()) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // The first time the store takes a change, the browser is asked to keep
  // the site's data even when space runs short.
  function askToKeep() {
    if (askedToKeep) return;
    askedToKeep = true;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  }

  // Whether the browser keeps the site's data for good: true, false, or
  // null when it does not say.
  function keptForGood() {
    if (!navigator.storage || !navigator.storage.persisted) return Promise.resolve(null);
    return navigator.storage.persisted().catch(function () { return null; });
  }

  // ---- Windows of the page's own ---------------------------------------------

  // A question in a window over the game, answered by one of its buttons:
  // resolves with {value, typed}. With input, the typed text is checked by
  // check (a problem to show, or nothing) before a button with checks: true
  // is taken. Escape gives the last button's value.
  function ask(options) {
    return new Promise(function (resolve) {
      const dialog = document.body.appendChild(document.createElement('dialog'));
      dialog.className = 'page-window ask';
      const title = dialog.appendChild(document.createElement('div'));
      title.className = 'titlebar';
      title.textContent = options.title || 'Kestrava';
      const body = dialog.appendChild(document.createElement('div'));
      body.className = 'body';
      const text = body.appendChild(document.createElement('p'));
      text.textContent = options.text;
      let input = null, problem = null;
      if (options.input) {
        const label = body.appendChild(document.createElement('label'));
        label.textContent = options.input.label;
        input = label.appendChild(document.createElement('input'));
        input.type = 'text';
        input.value = options.input.value || '';
        input.autocomplete = 'off';
        input.spellcheck = false;
        problem = body.appendChild(document.createElement('p'));
        problem.className = 'problem';
      }
      const row = body.appendChild(document.createElement('div'));
      row.className = 'buttons';
      const close = function (value) {
        dialog.close();
        dialog.remove();
        resolve({value: value, typed: input ? input.value : ''});
      };
      const buttons = options.buttons.map(function (b) {
        const el = row.appendChild(document.createElement('button'));
        el.type = 'button';
        el.textContent = b.label;
        el.addEventListener('click', function () {
          if (b.checks && options.check) {
            const why = options.check(input.value);
            if (why) {
              problem.textContent = why;
              input.focus();
              return;
            }
          }
          close(b.value);
        });
        return el;
      });
      if (input) {
        input.addEventListener('keydown', function (e) {
          if (e.key === 'Enter' && !e.isComposing) {
            e.preventDefault();
            buttons[0].click();
          }
        });
      }
      dialog.addEventListener('cancel', function (e) {
        e.preventDefault();
        close(options.buttons[options.buttons.length - 1].value);
      });
      dialog.showModal();
      (input || buttons[0]).focus();
    });
  }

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

  // The zip library (fflate), fetched the first time a backup is made or read.
  let zipLibrary = null;
  function zip() {
    zipLibrary = zipLibrary || new Promise(function (resolve, reject) {
      const script = document.createElement('script');
      script.src = 'fflate.js';
      script.onload = function () { resolve(window.fflate); };
      script.onerror = function () {
        zipLibrary = null;
        reject(new Error('fflate.js'));
      };
      document.head.appendChild(script);
    });
    return zipLibrary;
  }

  // ---- Backups ---------------------------------------------------------------

  const LAST_BACKUP = 'kestrava-last-backup';

  // Every file of the player's folder (or those given), with its path there.
  function folderFiles(only) {
    const files = [];
    (function walk(dir, prefix) {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..' || name.startsWith('.')) continue;
        const st = FS.stat(dir + '/' + name);
        if (FS.isDir(st.mode)) walk(dir + '/' + name, prefix + name + '/');
        else if (!only || only.includes(prefix + name)) files.push({path: prefix + name, bytes: FS.readFile(dir + '/' + name), saved: st.mtime});
      }
    })(PLAYER, '');
    return files;
  }

  // A zip of files, each under its name in the player's folder (UTF-8, as
  // the game knows it, whatever the file system it is unpacked on).
  function zipOf(files) {
    return zip().then(function (fflate) {
      const entries = {};
      for (const f of files) entries[f.path] = [f.bytes, {mtime: f.saved}];
      return fflate.zipSync(entries, {level: 6});
    });
  }

  function today() {
    const d = new Date();
    return d.getFullYear() + '-' + String(d.getMonth() + 1).padStart(2, '0') + '-' + String(d.getDate()).padStart(2, '0');
  }

  // The whole folder in one download: every save, picture, made skill and
  // the settings.
  function backUp() {
    const files = folderFiles();
    if (!files.length) {
      note('保存してあるデータがまだありません。');
      return Promise.resolve();
    }
    return zipOf(files).then(function (bytes) {
      download('kestrava-backup-' + today() + '.zip', bytes);
      localStorage.setItem(LAST_BACKUP, String(Date.now()));
    }, function () { note('バックアップを作れませんでした。通信を確かめて、もう一度押して下さい。'); });
  }

  // ---- Bringing files in -----------------------------------------------------

  // Files and backups from the device: each file is read by the game's own
  // reader before anything is kept; a file that would replace one the
  // player has is asked about first.
  const importFile = document.getElementById('import-file');
  importFile.addEventListener('change', function () {
    const files = Array.from(importFile.files);
    importFile.value = '';
    if (STATES[state].folder) bringIn(files);
  });

  function fileBytes(file) {
    return file.arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }

  // The files a backup holds, each no larger than a file of its name may be.
  function unpack(file, refused) {
    return Promise.all([zip(), fileBytes(file)]).then(function (both) {
      const fflate = both[0];
      const found = [];
      const entries = fflate.unzipSync(both[1], {
        filter: function (entry) {
          if (entry.name.endsWith('/')) return false;
          const limit = JSON.parse(core.incomingLimit(entry.name));
          if (limit.problem || entry.originalSize > limit.limit) {
            refused.push(limit.problem || '「' + entry.name + '」は大きすぎます。');
            return false;
          }
          return true;
        },
      });
      for (const name of Object.keys(entries)) found.push({name: name, bytes: entries[name]});
      return found;
    }, function () {
      refused.push('「' + file.name + '」はバックアップとして読めませんでした。');
      return [];
    }).catch(function () {
      refused.push('「' + file.name + '」はバックアップとして読めませんでした。');
      return [];
    });
  }

  const INCOMING = '/tmp/incoming';
  const KIND_NAMES = {save: 'セーブデータ', finished: '育て上げた記録', picture: '画像', settings: '設定', madeSkill: 'スキル'};

  async function bringIn(files) {
    const refused = [];
    const candidates = [];
    for (const file of files) {
      if (/\.zip$/i.test(file.name)) {
        candidates.push.apply(candidates, await unpack(file, refused));
        continue;
      }
      const limit = JSON.parse(core.incomingLimit(file.name));
      if (limit.problem) refused.push(limit.problem);
      else if (file.size > limit.limit) refused.push('「' + file.name + '」は大きすぎます（' + Math.floor(limit.limit / 1024) + 'KBまで）。');
      else candidates.push({name: file.name, bytes: await fileBytes(file)});
    }
    // Each checked by the game, from a file of its own.
    FS.mkdirTree(INCOMING);
    const checked = [];
    candidates.forEach(function (c, i) {
      const path = INCOMING + '/' + i;
      FS.writeFile(path, c.bytes);
      const plan = JSON.parse(core.checkIncoming(c.name, path));
      if (plan.problem) refused.push(plan.problem);
      else checked.push(Object.assign({name: c.name, path: path}, plan));
    });
    const taken = await decide(checked);
    const done = [];
    for (const c of taken) {
      const problem = core.bringIn(c.name, c.path, c.as || '');
      if (problem) refused.push(problem);
      else done.push(c);
    }
    for (const c of checked) FS.unlink(c.path);
    keepChanges();
    say('');
    const parts = [];
    if (done.length) {
      parts.push('読みこみました：' + done.map(function (c) {
        if (c.kind === 'madeSkill') return 'スキル「' + c.target.replace(/^Skill\//, '').replace(/\.kss$/, '') + '」';
        return (c.as || c.monster ? '「' + (c.as || c.monster) + '」の' : '') + KIND_NAMES[c.kind];
      }).join('、') + '。' + (done.some(function (c) { return c.kind === 'save'; }) ? 'タイトルの「育成の続きから」で遊べます。' : ''));
    }
    if (refused.length) parts.push(refused.join(' '));
    if (parts.length) note(parts.join(' '));
  }

  // Which checked files come in, and as what: a file that would replace one
  // the player has comes in only when the player says so. A monster's files
  // are asked about together, once for its save: replaced, kept beside the
  // one there under another name, or left out.
  async function decide(checked) {
    const groups = new Map();
    for (const c of checked) {
      const key = c.monster ? 'monster:' + c.monster : 'file:' + c.target;
      if (!groups.has(key)) groups.set(key, []);
      groups.get(key).push(c);
    }
    const asked = Array.from(groups.values()).filter(function (g) { return g.some(function (c) { return c.replaces; }); });
    let replaceAll = false;
    const taken = [];
    for (const group of groups.values()) {
      if (!asked.includes(group) || replaceAll) {
        taken.push.apply(taken, group);
        continue;
      }
      const first = group[0];
      const save = group.find(function (c) { return c.kind === 'save'; });
      const left = asked.length - asked.indexOf(group) - 1;
      const buttons = [{label: '置き換える', value: 'replace'}];
      if (save) buttons.push({label: '別の名前で残す', value: 'rename'});
      if (left > 0) buttons.push({label: 'これからもすべて置き換える', value: 'all'});
      buttons.push({label: '読みこまない', value: 'skip'});
      const what = save ? '「' + first.monster + '」のセーブデータ'
                        : first.monster ? '「' + first.monster + '」の' + KIND_NAMES[first.kind]
                                        : KIND_NAMES[first.kind] + '（' + first.target + '）';
      const answer = await ask({title: '読みこみ', text: what + 'が、このブラウザーにもうあります。読みこむもので置き換えますか？', buttons: buttons});
      if (answer.value === 'skip') continue;
      if (answer.value === 'all') replaceAll = true;
      if (answer.value === 'rename') {
        let name = '';
        const named = await ask({
          title: '別の名前で残す',
          text: '読みこむモンスターの新しい名前を入れて下さい。「' + first.monster + '」はそのまま残ります。',
          input: {label: '名前', value: ''},
          check: function (typed) {
            const other = JSON.parse(core.otherName(typed));
            name = other.name || '';
            return other.problem || '';
          },
          buttons: [{label: '決定', value: 'ok', checks: true}, {label: 'やめる', value: 'skip'}],
        });
        if (named.value !== 'ok') continue;
        group.forEach(function (c) { c.as = name; });
      }
      taken.push.apply(taken, group);
    }
    return taken;
  }

  // ---- The storage view --------------------------------------------------------

  function sizeText(bytes) {
    return bytes < 1024 ? bytes + 'バイト' : bytes < 1024 * 1024 ? Math.ceil(bytes / 1024) + 'KB' : (bytes / 1048576).toFixed(1) + 'MB';
  }

  function timeText(ms) {
    const d = new Date(ms);
    return d.getFullYear() + '/' + (d.getMonth() + 1) + '/' + d.getDate() + ' ' + d.getHours() + ':' + String(d.getMinutes()).padStart(2, '0');
  }

  let storage = null;

  // What the browser holds for the player: each monster with its size and
  // when it was saved, to download or remove, the settings and the skills
  // the player made; whether the browser keeps it for good; the last backup.
  function openStorage() {
    if (!STATES[state].folder) return;
    if (!storage) {
      storage = document.body.appendChild(document.createElement('dialog'));
      storage.className = 'page-window storage';
      storage.addEventListener('close', function () { storage.remove(); storage = null; });
    }
    drawStorage();
    if (!storage.open) storage.showModal();
  }

  function drawStorage() {
    const folder = JSON.parse(core.folder());
    storage.replaceChildren();
    const title = storage.appendChild(document.createElement('div'));
    title.className = 'titlebar';
    title.textContent = '保存データ';
    const body = storage.appendChild(document.createElement('div'));
    body.className = 'body';
    const kept = body.appendChild(document.createElement('p'));
    kept.className = 'kept';
    keptForGood().then(function (yes) {
      kept.dataset.kept = yes ? '1' : '';
      kept.textContent = yes
        ? 'このブラウザーは、空きが足りなくなってもこのデータを消さないと約束しています。'
        : 'このブラウザーは、空きが足りなくなったときや長く開かなかったときに、このデータを消すことがあります。' +
          '「バックアップを保存」で、ときどきダウンロードしておいて下さい。';
    });
    const table = body.appendChild(document.createElement('table'));
    const row = function (name, files, removeText) {
      const tr = table.appendChild(document.createElement('tr'));
      tr.appendChild(document.createElement('th')).textContent = name;
      const bytes = files.reduce(function (n, f) { return n + f.bytes; }, 0);
      const saved = files.reduce(function (t, f) { return Math.max(t, f.saved); }, 0);
      tr.appendChild(document.createElement('td')).textContent = sizeText(bytes);
      tr.appendChild(document.createElement('td')).textContent = timeText(saved * 1000);
      const actions = tr.appendChild(document.createElement('td'));
      const get = actions.appendChild(document.createElement('button'));
      get.type = 'button';
      get.textContent = 'ダウンロード';
      get.addEventListener('click', function () {
        zipOf(folderFiles(files.map(function (f) { return f.path; }))).then(function (bytes) {
          download(name.replace(/（.*）$/, '') + '.zip', bytes);
        });
      });
      const remove = actions.appendChild(document.createElement('button'));
      remove.type = 'button';
      remove.textContent = '消す';
      remove.addEventListener('click', function () {
        ask({title: '消す', text: removeText + '（' + files.map(function (f) { return f.path; }).join('、') + '）を消します。消したものは戻せません。',
             buttons: [{label: '消す', value: 'remove'}, {label: 'やめる', value: 'keep'}]}).then(function (answer) {
          if (answer.value !== 'remove') return;
          for (const f of files) {
            const problem = core.remove(f.path);
            if (problem) note(problem);
          }
          keepChanges();
          drawStorage();
        });
      });
    };
    for (const m of folder.monsters) row(m.name + (m.loadable ? '' : '（読みこめません）'), m.files, '「' + m.name + '」のデータ');
    if (folder.settings.length) row('設定', folder.settings, '設定');
    for (const s of folder.madeSkills) row('スキル「' + s.path.replace(/^Skill\//, '').replace(/\.kss$/, '') + '」', [s], 'スキル');
    for (const o of folder.others) row(o.path, [o], '「' + o.path + '」');
    for (const path of tooLarge) {
      const tr = table.appendChild(document.createElement('tr'));
      tr.appendChild(document.createElement('th')).textContent = path + '（大きすぎて読みこめません）';
      const actions = tr.appendChild(document.createElement('td'));
      actions.colSpan = 3;
      const remove = actions.appendChild(document.createElement('button'));
      remove.type = 'button';
      remove.textContent = '消す';
      remove.addEventListener('click', function () {
        KestravaStore.remove(PLAYER, [path]).then(function () {
          tooLarge.splice(tooLarge.indexOf(path), 1);
          drawStorage();
        }, function () { note('「' + path + '」を消せませんでした。'); });
      });
    }
    if (!table.rows.length) body.appendChild(document.createElement('p')).textContent = 'まだ何も保存していません。';
    const last = Number(localStorage.getItem(LAST_BACKUP) || 0);
    body.appendChild(document.createElement('p')).textContent =
      last ? '最後のバックアップ：' + timeText(last) : 'まだバックアップを保存していません。';
    const buttons = body.appendChild(document.createElement('div'));
    buttons.className = 'buttons';
    const button = function (label, action) {
      const b = buttons.appendChild(document.createElement('button'));
      b.type = 'button';
      b.textContent = label;
      b.addEventListener('click', action);
    };
    button('バックアップを保存', function () { backUp().then(drawStorage); });
    button('読みこむ…', function () { storage.close(); importFile.click(); });
    button('閉じる', function () { storage.close(); });
  }

  document.getElementById('storage').addEventListener('click', openStorage);
  document.getElementById('backup').addEventListener('click', function () { if (STATES[state].folder) backUp(); });
  document.getElementById('import').addEventListener('click', function () { if (STATES[state].folder) importFile.click(); });

  // ---- Sound -----------------------------------------------------------------

  // The game's sound commands (kv_sounds), played as the desktop plays them:
  // "open ALIAS PATH", "play ALIAS" (once, from the start), "stop ALIAS",
  // "close ALIAS". The effects (the game's WAV files) play through Web
  // Audio; the music (its MIDI files) streams through an <audio> element of
  // the alias, from the tracks rendered when the site was built. Browsers
  // play no sound before the player's first click, tap or key: what the
  // game asks for before then starts at that moment, unless it was stopped
  // or closed meanwhile.
  let audio = null;
  let woken = false;
  const sounds = new Map();  // alias -> an effect {path, buffer, source, wanted}
  const music = new Map();   // alias -> {element, open, wanted, tries}

  // The rendered music's formats, the smaller download at the same quality
  // first: Ogg Vorbis, then AAC in MP4 for the browsers without Vorbis.
  const MUSIC_FORMATS = [['ogg', 'audio/ogg; codecs="vorbis"'], ['m4a', 'audio/mp4; codecs="mp4a.40.2"']];
  const musicFormat = (function () {
    const probe = document.createElement('audio');
    const playable = probe.canPlayType && MUSIC_FORMATS.find(function (f) { return probe.canPlayType(f[1]) !== ''; });
    return playable ? playable[0] : null;
  })();
  // Each alias's element stays on the page, hidden, from its first open on:
  // a browser that lets an element play once the player has touched the
  // page lets the same element play later.
  const musicShelf = document.createElement('div');
  musicShelf.id = 'music';
  musicShelf.hidden = true;
  document.body.appendChild(musicShelf);

  function wake(e) {
    if (!e.isTrusted) return;  // the player's own, not a script's
    woken = true;
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (Context) {
        audio = new Context();
        sounds.forEach(function (s) { decode(s); });
      }
    } else if (audio.state === 'suspended') {
      audio.resume();
    }
    music.forEach(function (m) { if (m.wanted && m.element.paused) startMusic(m); });
  }
  // A touch counts as the player's only once lifted, a click or key at once.
  ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, wake, true);
  });

  function decode(s) {
    if (!audio || s.buffer || s.decoding) return;
    const path = s.path;
    if (path.startsWith(DATA + '/') && !restLoaded) {
      onRestLoaded.push(function () { decode(s); });
      return;
    }
    s.decoding = true;
    let bytes;
    try {
      bytes = Promise.resolve(FS.readFile(path).slice().buffer);
    } catch (e) {
      return;  // a sound that cannot be read is left silent, as on the desktop
    }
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

  function openMusic(alias, path) {
    let m = music.get(alias);
    if (!m) {
      const element = document.createElement('audio');
      element.dataset.alias = alias;
      element.preload = 'auto';
      musicShelf.appendChild(element);
      m = {element: element, open: false, wanted: false, tries: 0};
      music.set(alias, m);
    }
    m.open = true;
    m.wanted = false;
    // A browser that plays neither format plays no music, as a desktop
    // without a sound card.
    if (!musicFormat) return;
    const name = path.replace(/^.*\//, '').replace(/\.midi?$/i, '');
    m.element.src = 'music/' + encodeURIComponent(name) + '.' + musicFormat;
  }

  // Music replaces music, and plays once from its start.
  function playMusic(m) {
    music.forEach(function (other) { if (other !== m) haltMusic(other); });
    m.wanted = true;
    try { m.element.currentTime = 0; } catch (e) { /* not yet loaded: it starts at 0 */ }
    if (woken) startMusic(m);
  }

  function startMusic(m) {
    if (!m.element.getAttribute('src')) return;
    const attempt = ++m.tries;
    const started = m.element.play();
    if (!started || !started.then) {
      m.wanted = false;
      return;
    }
    started.then(function () {
      if (attempt === m.tries) m.wanted = false;
    }, function (err) {
      // Refused before the player's gesture counted: tried again at the
      // next one. Stopped on its way, or not playable: given up.
      if (attempt === m.tries && !(err && err.name === 'NotAllowedError')) m.wanted = false;
    });
  }

  function haltMusic(m) {
    m.wanted = false;
    m.tries += 1;
    if (!m.element.paused) m.element.pause();
  }

  function closeMusic(m) {
    haltMusic(m);
    m.open = false;
    if (m.element.hasAttribute('src')) {
      // Lets go of the stream.
      m.element.removeAttribute('src');
      m.element.load();
    }
  }

  function playSounds(text) {
    for (const line of text.split('\n')) {
      if (!line) continue;
      const words = line.split(' ');
      const what = words[0], alias = words[1];
      const m = music.get(alias);
      if (what === 'open') {
        const path = words.slice(2).join(' ');
        if (/\.midi?$/i.test(path)) {
          openMusic(alias, path);
        } else {
          const s = {path: path, buffer: null, source: null, wanted: false};
          sounds.set(alias, s);
          decode(s);
        }
      } else if (m && m.open) {
        if (what === 'play') playMusic(m);
        else if (what === 'stop') haltMusic(m);
        else if (what === 'close') closeMusic(m);
      } else if (sounds.has(alias)) {
        const s = sounds.get(alias);
        if (what === 'play') startSound(s);
        else if (what === 'stop') stopSound(s);
        else if (what === 'close') { stopSound(s); sounds.delete(alias); }
      }
    }
  }


  // ---- Go ----------------------------------------------------------------------

  // Holding the folder's lock, the store is read, the title drawn ahead and
  // then the core loaded; the core alone when the title cannot be had.
  // Without the lock nothing is read, loaded or stored.
  folderHeld.then(function (lock) {
    if (lock !== 'held') return refuse(lock);
    readStore();
    return window.kestravaTitle.then(function (title) {
      if (state !== 'loading') return;
      if (!title) return loadCore();
      enter('ahead');
      title.images.forEach(function (p) { pictures.set(p[0], p[1]); });
      showLoading(false);
      draw(title.frame);
      document.fonts.ready.then(function () {
        requestAnimationFrame(function () { setTimeout(loadCore, 0); });
      });
    });
  });
})();
