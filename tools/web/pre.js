// Start-up code of the browser build, run before the game's main(): the data folder on
// IndexedDB, durable writes and what the game hears when they fail, document links, the
// page hidden or closing, and the hooks the page and its tests use.
(function () {
  var DATA = '/data';  // kBrowserDataFolder in src/platform/services/data_folder.h

  // The page's storage, read by DataFolderPersistState(): 0 the copies to IndexedDB arrive,
  // 1 they fail for now (refused, full; the next copy tries again), 2 there is none to use:
  // no IndexedDB, or it could not be read at the start (a copy would then write over
  // progress this visit never saw).
  var storageState = 0;
  Module.fmStorageState = function () { return storageState; };

  function hasIndexedDb() {
    try { return typeof indexedDB !== 'undefined' && !!indexedDB; } catch (e) { return false; }
  }

  // FS.syncfs over IDBFS never calls back when its write transaction aborts (storage full)
  // or cannot be opened, which left a copy in progress for good and saving never resumed:
  // here each copy ends exactly once, and an aborted transaction ends it with an error.
  var endCopy = null;  // ends the copy in flight
  function sync(populate, done) {
    var ended = false;
    var end = endCopy = function (err) {
      if (ended) return;
      ended = true;
      endCopy = null;
      // A connection the browser closed fails every transaction: open a new one next time.
      if (err) delete IDBFS.dbs[DATA];
      done(err);
    };
    // One copy at a time runs here, so a count left by a copy that never called back is stale.
    FS.syncFSRequests = 0;
    try { FS.syncfs(populate, end); } catch (e) { end(e); }
  }
  function watchTransactions() {
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB(name, function (err, db) {
        if (db && !db.fmWatched) {
          db.fmWatched = true;
          var open = db.transaction;
          db.transaction = function () {
            var end = endCopy, t;
            try { t = open.apply(db, arguments); } catch (e) { if (end) end(e); throw e; }
            t.addEventListener('abort', function () {
              if (end) end(t.error || new Error('the IndexedDB transaction was aborted'));
            });
            return t;
          };
        }
        callback(err, db);
      });
    };
  }

  function noStorage(why) {
    storageState = 2;
    console.error('fishmerge: no storage, progress is not kept: ' + why);
    // A partial read must not reach the game as its store: it starts afresh, in memory.
    try {
      FS.readdir(DATA).forEach(function (name) {
        if (name !== '.' && name !== '..') try { FS.unlink(DATA + '/' + name); } catch (e) { /* a folder */ }
      });
    } catch (e) { /* nothing read */ }
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    if (!hasIndexedDb()) { noStorage('the browser offers no IndexedDB'); return; }
    watchTransactions();
    FS.mount(IDBFS, {}, DATA);
    // Storage the browser may evict under pressure is asked to be kept.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (kept) {
        console.log('fishmerge: the site storage is ' + (kept ? 'persistent' : 'best-effort'));
      }, function () { /* not granted */ });
    }
    addRunDependency('fm-data');
    // Whatever a previous visit stored, before the game opens its store; a refusal may pass.
    var tries = 3;
    (function read() {
      sync(true, function (err) {
        if (err && --tries > 0) { setTimeout(read, 300); return; }
        if (err) noStorage('cannot read the saved data: ' + err);
        removeRunDependency('fm-data');
      });
    })();
  });

  // One copy to IndexedDB at a time; writes that land meanwhile are taken by one more
  // copy right after, so the last committed write always reaches it. A failed copy is not
  // chained at once: the next write, or the game's retry every few seconds, copies again.
  var syncing = false, again = false, waiters = [];
  function persist() {
    if (storageState === 2) return;
    if (syncing) { again = true; return; }
    syncing = true;
    again = false;
    sync(false, function (err) {
      syncing = false;
      if (err) {
        if (storageState !== 1) console.error('fishmerge: cannot store the data: ' + err);
        storageState = 1;
      } else {
        if (storageState === 1) console.log('fishmerge: the data is stored again');
        storageState = 0;
        if (again) { persist(); return; }
      }
      var w = waiters; waiters = [];
      w.forEach(function (f) { f(); });
    });
  }
  Module.fmPersist = persist;

  // A line at the top of the page (AppServices::ShowPageNotice); empty removes it, and so
  // does a tap on it, as it covers the top of the game on a phone.
  var noticeEl = null;
  Module.fmShowNotice = function (text) {
    if (!text) { if (noticeEl) noticeEl.remove(); noticeEl = null; return; }
    if (!noticeEl) {
      noticeEl = document.createElement('div');
      noticeEl.id = 'fm-notice';
      noticeEl.setAttribute('role', 'alert');
      noticeEl.style.cssText = 'position:fixed;left:0;right:0;top:0;padding:6px 12px;z-index:10;' +
        'background:rgba(120,20,20,0.9);color:#fff;font:14px sans-serif;text-align:center;cursor:pointer';
      noticeEl.addEventListener('click', function () { Module.fmShowNotice(''); });
      document.body.appendChild(noticeEl);
    }
    noticeEl.textContent = text;
  };

  // The page's address may set the game's wall clock (?clock=yyyy-MM-dd HH:mm:ss), as
  // --clock does on the desktop: tests play "two hours later" in one reload.
  var clock = new URLSearchParams(location.search).get('clock');
  if (clock) Module.arguments = (Module.arguments || []).concat(['--clock', clock]);

  // Content documents are served beside the page under content/.
  Module.fmOpenUrl = function (url) {
    var m = /^file:\/\/\/content\/(.*)$/.exec(url);
    var target = m ? 'content/' + m[1] : url;
    return window.open(target, '_blank') ? 1 : 0;
  };

  // The save carried out of and into the page (the settings window's export and import):
  // a download made from a Blob, and a file picker whose text goes back to the game.
  Module.fmDownload = function (name, text) {
    try {
      var url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      a.style.display = 'none';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
      return 1;
    } catch (e) {
      return 0;
    }
  };
  var MAX_PICKED = 1 << 20;  // FileExchange::kMaxBytes
  var picker = null;
  Module.fmPickFile = function () {
    if (!picker) {
      picker = document.createElement('input');
      picker.type = 'file';
      picker.id = 'fm-import';
      picker.accept = '.json,application/json';
      picker.style.display = 'none';
      document.body.appendChild(picker);
      picker.addEventListener('change', function () {
        var file = picker.files && picker.files[0];
        picker.value = '';  // the same file may be chosen again
        if (!file) return;
        if (file.size > MAX_PICKED) {
          Module.ccall('fm_picked_file', null, ['string', 'string', 'number'], [file.name, '', 1]);
          return;
        }
        var reader = new FileReader();
        reader.onload = function () {
          Module.ccall('fm_picked_file', null, ['string', 'string', 'number'], [file.name, String(reader.result), 0]);
        };
        reader.onerror = function () {
          Module.ccall('fm_picked_file', null, ['string', 'string', 'number'], [file.name, '', 1]);
        };
        reader.readAsText(file);
      });
    }
    picker.click();
  };

  // The game's main() leaves through an exception once its frame loop is set up, and the
  // stack pointer comes back up past frames that must live on (src/platform/app/
  // browser_loop.cpp); right after, before anything else calls in, it goes back below them.
  var keepBelow = 0, running = false;
  Module.fmKeepStackBelow = function (sp) { keepBelow = sp; };
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    if (keepBelow && stackSave() > keepBelow) stackRestore(keepBelow);
    running = keepBelow !== 0;
  });

  // A closed tab runs no quit steps: the game writes what must outlive the page (the leave
  // time) whenever it is hidden or leaves, which may be the last moment it runs. A page
  // closed while hidden was suspended when it was hidden: the player left then, not now.
  var suspended = false;
  function suspend() {
    if (!running || suspended) return;
    suspended = true;
    Module.ccall('fm_suspend', null, [], []);
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') suspend(); else suspended = false;
  });
  window.addEventListener('pagehide', suspend);
  window.addEventListener('pageshow', function () { suspended = false; });

  var firstFrameAt = null, frames = 0, frameMs = [];
  Module.fmStarted = function () {
    if (Module.onGameStarted) Module.onGameStarted();
  };
  // Called after each frame with the time the frame's work took.
  Module.fmFrameDone = function (ms) {
    frames++;
    if (firstFrameAt === null) {
      firstFrameAt = performance.now();
      if (Module.onFirstFrame) Module.onFirstFrame(firstFrameAt);
    }
    if (frameMs.length < 36000) frameMs.push(ms);
  };

  Module.fishmerge = {
    // The node's state: {found, active, visible, text, sprite, x, y} (x, y: 0…1 of the canvas).
    node: function (path) { return JSON.parse(Module.ccall('fm_node_json', 'string', ['string'], [path])); },
    // The saved game record (an object), or null before the first save.
    save: function () {
      var t = Module.ccall('fm_save_text', 'string', [], []);
      return t ? JSON.parse(t) : null;
    },
    // Resolves once no copy to IndexedDB is in flight (every committed write has reached it,
    // unless storage failed: see storage()).
    stored: function () {
      return new Promise(function (resolve) {
        if (!syncing) resolve(); else waiters.push(resolve);
      });
    },
    // The storage state: 'ok', 'failing' or 'none'.
    storage: function () { return ['ok', 'failing', 'none'][storageState]; },
    // Frame figures: the first frame's time after navigation start, frames drawn, and the
    // work time of each frame in ms (cleared by resetFrames).
    frames: function () { return { firstFrameAt: firstFrameAt, count: frames, workMs: frameMs.slice() }; },
    resetFrames: function () { frameMs = []; }
  };
})();
