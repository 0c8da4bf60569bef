// Start-up code of the browser build, run before the game's main(): the data folder on
// IndexedDB, durable writes, document links, and the hooks the page and its tests use.
(function () {
  var DATA = '/data';  // kBrowserDataFolder in src/platform/services/data_folder.h

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('fm-data');
    // Whatever a previous visit stored, before the game opens its store.
    FS.syncfs(true, function (err) {
      if (err) console.error('fishmerge: cannot read the saved data: ' + err);
      removeRunDependency('fm-data');
    });
  });

  // One copy to IndexedDB at a time; writes that land meanwhile are taken by one more
  // copy right after, so the last committed write always reaches it.
  var syncing = false, again = false, waiters = [];
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    again = false;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('fishmerge: cannot store the data: ' + err);
      if (again) { persist(); return; }
      var w = waiters; waiters = [];
      w.forEach(function (f) { f(); });
    });
  }
  Module.fmPersist = persist;

  // Content documents are served beside the page under content/.
  Module.fmOpenUrl = function (url) {
    var m = /^file:\/\/\/content\/(.*)$/.exec(url);
    var target = m ? 'content/' + m[1] : url;
    return window.open(target, '_blank') ? 1 : 0;
  };

  // The game's main() leaves through an exception once its frame loop is set up, and the
  // stack pointer comes back up past frames that must live on (src/platform/app/
  // browser_loop.cpp); right after, before anything else calls in, it goes back below them.
  var keepBelow = 0;
  Module.fmKeepStackBelow = function (sp) { keepBelow = sp; };
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    if (keepBelow && stackSave() > keepBelow) stackRestore(keepBelow);
  });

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
    // Resolves once every committed write has reached IndexedDB.
    stored: function () {
      return new Promise(function (resolve) {
        if (!syncing) resolve(); else waiters.push(resolve);
      });
    },
    // Frame figures: the first frame's time after navigation start, frames drawn, and the
    // work time of each frame in ms (cleared by resetFrames).
    frames: function () { return { firstFrameAt: firstFrameAt, count: frames, workMs: frameMs.slice() }; },
    resetFrames: function () { frameMs = []; }
  };
})();
