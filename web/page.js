// The page around the game (emcc's --pre-js: runs before the runtime starts). It shows the
// download, keeps the saved progress in the browser's storage, starts sound and full screen on
// the first touch, and offers a few calls (window.gladefall) to read and steer the running game.

(function () {
  const savesDir = '/saves';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');

  Module.canvas = canvas;
  // The command line's smallest window is 160x90.
  const width = Math.max(160, Math.round(window.innerWidth));
  const height = Math.max(90, Math.round(window.innerHeight));
  Module.arguments = ['--prefs', savesDir + '/prefs.json', '--size', width + 'x' + height];

  // emcc reports the data download as "Downloading data... (done/total)".
  Module.setStatus = (text) => {
    const counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
    if (counts) progress.style.width = (100 * Number(counts[1])) / Number(counts[2]) + '%';
    if (text) status.textContent = text.replace(/\s*\(.*\)$/, '');
  };
  Module.onRuntimeInitialized = () => loading.remove();
  Module.onAbort = (what) => {
    status.textContent = 'The game stopped: ' + what;
    document.body.appendChild(loading);
  };

  // Saved progress: the store writes to memory under /saves; the browser's storage (IndexedDB)
  // is read into it before the game starts and written after every commit of the store.
  let syncing = false;
  let syncAgain = false;
  Module.gladefallCommits = 0;
  // The data file's loader has its own step here already.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(savesDir);
    FS.mount(IDBFS, {}, savesDir);
    addRunDependency('saves');
    FS.syncfs(true, (error) => {
      if (error) console.error('gladefall: cannot read the saved progress:', error);
      removeRunDependency('saves');
    });
  });
  Module.gladefallCommitted = () => {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('gladefall: cannot keep the saved progress:', error);
      else Module.gladefallCommits++;
      if (syncAgain) {
        syncAgain = false;
        Module.gladefallCommitted();
      }
    });
  };

  // Quit ends the game; a page cannot close its own tab, so it says so and offers a restart.
  Module.gladefallQuit = () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) audio.suspend().catch(() => {});
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    document.getElementById('ended').style.display = 'flex';
  };

  // Browsers start sound suspended until a gesture; every gesture tries again until it runs.
  // The first one also asks for full screen held sideways, where the browser allows it.
  let first = true;
  const onGesture = () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running') audio.resume().catch(() => {});
    if (!first) return;
    first = false;
    const root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    root
      .requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {});
  };
  for (const type of ['touchend', 'mouseup', 'click', 'keydown'])
    window.addEventListener(type, onGesture, { capture: true });

  // Calls for scripts on the page: the scenario runner's probe and set paths.
  const call = (name, args) =>
    JSON.parse(Module.ccall(name, 'string', args.map(() => 'string'), args));
  window.gladefall = {
    /** The value at a probe path ("Player1.position", "scene.name", "prefs.UnlockedLvls"). */
    probe: (path) => call('gladefall_probe', [path]),
    /** Sets a path to a value, as a scenario's set step does. */
    set: (path, value) => call('gladefall_set', [path, JSON.stringify(value)]),
    /** How many commits of the saved progress have reached the browser's storage. */
    commits: () => Module.gladefallCommits,
    /** True while a commit is still on its way to the browser's storage. */
    saving: () => syncing || syncAgain,
    /** True once the game has quit and the page shows its restart note. */
    ended: () => document.getElementById('ended').style.display === 'flex',
  };
})();
