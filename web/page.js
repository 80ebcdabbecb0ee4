// The page around the game: the window's command-line options from the URL, the preference
// folder kept in the browser's storage, one tab at a time, sound from the first tap, and the
// window.pursuit handle that browser tests read the game through.
'use strict';
(function () {
  const cover = document.getElementById('cover');
  const status = document.getElementById('status');
  const fill = document.getElementById('fill');
  const canvas = document.getElementById('canvas');

  // The folder the preference database lives in, copied to and from IndexedDB.
  const DATA = '/data';
  const PREFS = DATA + '/pursuit/prefs.db';
  // How often the folder is compared with what was last copied: a value set in a frame is in
  // the browser's storage well within a second.
  const STORE_EVERY_MS = 250;

  let running = false;
  let lastError = '';

  function show(text, fraction) {
    status.textContent = text;
    if (fraction !== undefined) fill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }
  // A message in place of the game, one line.
  function message(text) {
    cover.classList.remove('hidden');
    cover.classList.add('message');
    status.textContent = text;
  }

  // The handle a test reads the game by: the frame count, and the snapshot of the last frame.
  const api = {
    snapshot() { return running ? Module.UTF8ToString(Module._pursuit_snapshot()) : null; },
  };
  Object.defineProperty(api, 'frame', { enumerable: true, get: () => (running ? Module._pursuit_frame() : 0) });
  window.pursuit = api;

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  // "WxH" in the URL fixes the canvas at that many CSS pixels; else it fills the space it has.
  function sizeCanvas(search) {
    const size = /^(\d+)x(\d+)$/.exec(new URLSearchParams(search).get('size') || '');
    if (!size) return;
    canvas.style.width = size[1] + 'px';
    canvas.style.height = size[2] + 'px';
  }

  // ---- the preference folder in IndexedDB ----------------------------------------------------
  // The folder is emscripten's IDBFS: read back from IndexedDB before the game starts. Its copy
  // the other way is done here rather than by IDBFS's own sync, which first reads the whole store
  // back asynchronously and so never gets as far as writing when the page is leaving. Here the
  // changed files are put in one transaction straight from the caller (a timer, or the page
  // being hidden), in the records IDBFS reads back.
  let idb = null;
  let stored = new Map();  // path -> "size:mtime" of what the last transaction put

  function folderEntries() {
    const found = new Map();
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        const st = FS.stat(path);
        found.set(path, st);
        if (FS.isDir(st.mode)) walk(path);
      }
    };
    walk(DATA);
    return found;
  }

  function storeFolder() {
    if (!idb || !running) return;
    let found;
    try { found = folderEntries(); } catch (e) { return; }
    const state = new Map();
    const puts = [];
    for (const [path, st] of found) {
      const key = (FS.isDir(st.mode) ? 'dir' : st.size) + ':' + st.mtime.getTime();
      state.set(path, key);
      if (stored.get(path) !== key) puts.push([path, st]);
    }
    const gone = [...stored.keys()].filter((path) => !state.has(path));
    if (puts.length === 0 && gone.length === 0) return;
    try {
      const tx = idb.transaction(['FILE_DATA'], 'readwrite');
      const files = tx.objectStore('FILE_DATA');
      for (const [path, st] of puts) {
        const entry = { timestamp: st.mtime, mode: st.mode };
        if (!FS.isDir(st.mode)) entry.contents = FS.readFile(path);
        files.put(entry, path);
      }
      for (const path of gone) files.delete(path);
      // Transactions on one store commit in the order they were made: the next one may assume
      // this one's result, and a failure makes the next one write everything again.
      stored = state;
      const failed = () => { stored = new Map(); console.warn('pursuit: the preferences could not be stored in the browser'); };
      tx.onabort = failed;
      tx.onerror = failed;
      if (tx.commit) tx.commit();
    } catch (e) {
      stored = new Map();
      console.warn('pursuit: the preferences could not be stored in the browser:', e);
    }
  }

  function mountStorage() {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('pursuit-storage');
    FS.syncfs(true, (err) => {
      if (err) console.warn('pursuit: the stored preferences could not be read:', err);
      IDBFS.getDB(DATA, (dbErr, db) => {
        if (dbErr) console.warn('pursuit: the browser\'s storage cannot be written:', dbErr);
        idb = db || null;
        try {
          for (const [path, st] of folderEntries())
            stored.set(path, (FS.isDir(st.mode) ? 'dir' : st.size) + ':' + st.mtime.getTime());
        } catch (e) { stored = new Map(); }
        removeRunDependency('pursuit-storage');
      });
    });
  }

  // ---- sound ---------------------------------------------------------------------------------
  // Browsers start a page's audio only from a user's gesture: each tap or key resumes it.
  function resumeAudio() {
    const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  canvas.addEventListener('pointerdown', () => canvas.focus({ preventScroll: true }));

  // ---- the game ------------------------------------------------------------------------------
  function waitForFirstFrame() {
    if (!running) return;
    if (api.frame > 0) { show('', 1); cover.classList.add('hidden'); return; }
    requestAnimationFrame(waitForFirstFrame);
  }

  function start() {
    const args = window.pursuitOptions.argumentsFrom(location.search, PREFS);
    sizeCanvas(location.search);
    window.Module = {
      canvas,
      preRun: [mountStorage],
      print: (line) => console.log(line),
      printErr: (line) => { console.warn(line); if (line.startsWith('pursuit:')) lastError = line; },
      // The bar: the program's script, then its data, then the start; the first frame hides it.
      setStatus: (text) => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
        if (m) show('Loading…', 0.4 + 0.4 * (Number(m[1]) / Number(m[2])));
      },
      onRuntimeInitialized: () => {
        show('Starting…', 0.9);
        running = true;
        setInterval(storeFolder, STORE_EVERY_MS);
        requestAnimationFrame(waitForFirstFrame);
        Module.callMain(args);
      },
      // Called by the program when its run is over: a refused option, the game's own quit.
      onGameEnd: (code) => {
        storeFolder();
        running = false;
        if (code === 0) message('The game has ended. Reload the page to play again.');
        else message('The game could not run: ' + (lastError ? lastError.replace(/^pursuit: /, '') : 'exit code ' + code) + '.');
      },
      onAbort: (what) => { running = false; message('The game stopped: ' + what); },
    };
    // A phone's browser may take the WebGL context away (the page in the background for long):
    // everything drawn with it is gone, so once it is back the page starts the game again, on the
    // preferences stored up to the last frame.
    canvas.addEventListener('webglcontextlost', (e) => {
      e.preventDefault();
      storeFolder();
      message('The browser has taken the game\'s graphics away; it starts again once they are back.');
    });
    canvas.addEventListener('webglcontextrestored', () => location.reload());
    document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') storeFolder(); });
    window.addEventListener('pagehide', storeFolder);
    const script = document.createElement('script');
    script.src = 'pursuit.js';
    script.onload = () => show('Loading…', 0.4);
    script.onerror = () => message('The game could not be loaded (pursuit.js is missing).');
    show('Loading…', 0.15);
    document.body.appendChild(script);
  }

  // ---- one tab at a time ---------------------------------------------------------------------
  // Two tabs on the same storage would each overwrite the other's wallet: the first holds a
  // lock for as long as it is open, and a later one says so instead of running.
  const ELSEWHERE = 'Pursuit is already open in another tab or window.';
  function holdTheGame() {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('pursuit-game', { ifAvailable: true }, (lock) => {
        if (!lock) { message(ELSEWHERE); return undefined; }
        start();
        return new Promise(() => {});  // held until the page goes
      });
      return;
    }
    // Without the lock service: ask the other tabs of this origin whether one runs the game.
    if (typeof BroadcastChannel === 'undefined') { start(); return; }
    const channel = new BroadcastChannel('pursuit-game');
    let answered = false;
    channel.onmessage = (e) => { if (e.data === 'here') answered = true; };
    channel.postMessage('who');
    setTimeout(() => {
      if (answered) { message(ELSEWHERE); channel.close(); return; }
      channel.onmessage = (e) => { if (e.data === 'who') channel.postMessage('here'); };
      start();
    }, 300);
  }

  if (!hasWebGL2()) {
    message('Pursuit needs WebGL 2, which this browser does not offer or has turned off. ' +
            'Try a recent Chrome, Firefox, Edge or Safari, with hardware acceleration on.');
    return;
  }
  holdTheGame();
})();
