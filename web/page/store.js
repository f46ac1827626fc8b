// The player's folder in the browser's own store (IndexedDB): read once as
// the game starts, then written a change set at a time, each set in one
// transaction that reaches the store whole or not at all.
//
// The database is the one earlier versions of the page kept ("/player",
// object store "FILE_DATA", each file under its full path as
// {timestamp, mode, contents}), so a returning player's saves are there.
'use strict';

window.KestravaStore = (function () {
  const NAME = '/player';
  const VERSION = 21;
  const FILES = 'FILE_DATA';
  // A commit that has neither finished nor failed after this long is taken
  // as failed, and its changes are written again.
  const TIMEOUT_MS = 10000;
  const FILE_MODE = 0o100666;

  // Why a request or a transaction failed, in the player's words.
  function reason(error) {
    const name = error && error.name;
    if (name === 'QuotaExceededError') return 'full';
    if (name === 'TimeoutError') return 'timeout';
    if (name === 'InvalidStateError' || name === 'UnknownError' || name === 'SecurityError') return 'refused';
    return 'failed';
  }

  function failure(error, fallback) {
    const e = error instanceof Error || (error && error.name) ? error : new Error(fallback);
    e.kind = reason(e);
    return e;
  }

  function open() {
    return new Promise(function (resolve, reject) {
      let request;
      try {
        request = indexedDB.open(NAME, VERSION);
      } catch (err) {
        reject(failure(err, 'indexedDB.open'));
        return;
      }
      request.onupgradeneeded = function (event) {
        const db = event.target.result;
        if (!db.objectStoreNames.contains(FILES)) {
          db.createObjectStore(FILES).createIndex('timestamp', 'timestamp', {unique: false});
        }
      };
      request.onsuccess = function (event) { resolve(event.target.result); };
      request.onerror = function (event) { reject(failure(event.target.error, 'open')); };
      request.onblocked = function () { reject(failure(null, 'blocked')); };
    });
  }

  let db = null;

  // Every file the store holds under the folder: [{path, bytes, saved}], path
  // relative to the folder, saved in milliseconds; a file larger than
  // largest as {path, tooLarge: true}, its bytes let go. Directories are
  // left out (a file's folders are made as it is written).
  function readAll(folder, largest) {
    return open().then(function (opened) {
      db = opened;
      db.onversionchange = function () { db.close(); };
      return new Promise(function (resolve, reject) {
        const files = [];
        let tx;
        try {
          tx = db.transaction(FILES, 'readonly');
        } catch (err) {
          reject(failure(err, 'transaction'));
          return;
        }
        const cursor = tx.objectStore(FILES).openCursor();
        cursor.onsuccess = function (event) {
          const at = event.target.result;
          if (!at) return;
          const key = String(at.key), value = at.value || {};
          const c = value.contents;
          if (key.startsWith(folder + '/') && c && ArrayBuffer.isView(c)) {
            const path = key.slice(folder.length + 1);
            // Earlier pages stored some files as signed bytes.
            if (c.byteLength > largest) files.push({path: path, tooLarge: true});
            else files.push({path: path, bytes: new Uint8Array(c.buffer, c.byteOffset, c.byteLength),
                             saved: value.timestamp instanceof Date ? value.timestamp.getTime() : Date.now()});
          }
          at.continue();
        };
        tx.oncomplete = function () { resolve(files); };
        tx.onabort = function (event) { reject(failure(event.target.error || tx.error, 'read aborted')); };
      });
    });
  }

  // Writes one change set: Map path -> {bytes, saved} or {removed: true}.
  // Resolves once the transaction has committed; rejects with an error whose
  // kind is 'full', 'timeout', 'refused' or 'failed'.
  function write(folder, changes) {
    return new Promise(function (resolve, reject) {
      if (!db) {
        reject(failure(null, 'not open'));
        return;
      }
      let tx;
      try {
        tx = db.transaction(FILES, 'readwrite', {durability: 'strict'});
      } catch (err) {
        reject(failure(err, 'transaction'));
        return;
      }
      let settled = false;
      const settle = function (ok, error) {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        if (ok) resolve();
        else reject(error);
      };
      const timer = setTimeout(function () {
        try { tx.abort(); } catch (err) { /* already over */ }
        settle(false, failure({name: 'TimeoutError', message: 'the store did not answer'}, 'timeout'));
      }, TIMEOUT_MS);
      tx.oncomplete = function () { settle(true); };
      tx.onabort = function (event) { settle(false, failure(event.target.error || tx.error, 'aborted')); };
      try {
        const files = tx.objectStore(FILES);
        changes.forEach(function (change, path) {
          const key = folder + '/' + path;
          if (change.removed) files.delete(key);
          else files.put({timestamp: new Date(change.saved), mode: FILE_MODE, contents: change.bytes}, key);
        });
      } catch (err) {
        try { tx.abort(); } catch (e) { /* already over */ }
        settle(false, failure(err, 'put'));
      }
    });
  }

  // Removes files the store holds but the game never read (they were too
  // large to load), by their paths relative to the folder.
  function remove(folder, paths) {
    const changes = new Map();
    paths.forEach(function (path) { changes.set(path, {removed: true}); });
    return write(folder, changes);
  }

  return {readAll: readAll, write: write, remove: remove};
})();
