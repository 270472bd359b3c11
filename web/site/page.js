// The page around the game module: the loading bar, the command line from the page's
// address, stored progress in IndexedDB, the first-touch audio start, the offline copy of
// the build, and a small status object (window.icetag) that the browser test reads.
"use strict";

(function () {
  const params = new URLSearchParams(window.location.search);
  // Switches that delete progress or play by themselves come from tests, never from a link a
  // player was sent: they take effect only with test=1, and a test run keeps a store of its
  // own, apart from the player's, so not even test=1 reaches the player's progress.
  const TEST_SWITCHES = ["fresh", "script", "scriptText", "autoplay"];
  const testRun = params.get("test") === "1";
  const ignoredSwitches = testRun ? [] : TEST_SWITCHES.filter((name) => params.has(name));
  if (ignoredSwitches.length > 0) {
    console.warn("IceTag: " + ignoredSwitches.join(", ") + " ignored: test switches need test=1");
    for (const name of ignoredSwitches) params.delete(name);
  }
  const STORE_DIR = "/store";
  const PROGRESS_DIR = testRun ? STORE_DIR + "/test" : STORE_DIR;
  const DATA_DIR = PROGRESS_DIR + "/icetag";
  const RUN_DIR = "/run";
  const TRACE_FILE = RUN_DIR + "/trace.jsonl";
  const SCRIPT_FILE = RUN_DIR + "/script.txt";

  // Address parameters that become command-line options; values are handed over as separate
  // arguments and checked by the game's own parser.
  const VALUE_OPTIONS = ["seed", "scene", "fps", "seconds", "memory-mb", "autoplay", "skill",
    "scene-density"];
  const FLAG_OPTIONS = ["headless", "offline", "online", "quiet"];

  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const text = document.getElementById("loading-text");
  const canvas = document.getElementById("canvas");

  const status = {
    state: "loading", // loading, running, ended, failed
    testRun,
    ignoredSwitches,
    exitCode: null,
    error: null,
    frames: 0,
    pageStartMs: performance.now(),
    firstFrameMs: null,
    // Time inside the main-loop calls, for the performance figures: the last few seconds of
    // them, and the sum over the run.
    frameCpuMs: [],
    frameCpuTotalMs: 0,
    sceneBuffer: null,
    build: window.icetagBuild || null,
    serviceWorker: "none",
    loadedBytes: 0,
    totalBytes: 0,
    storeSyncs: 0,
    storeError: null,
    readText(path) {
      return Module.FS.analyzePath(path).exists ? Module.FS.readFile(path, { encoding: "utf8" }) : null;
    },
    trace() {
      return this.readText(TRACE_FILE);
    },
    flushStore() {
      return store.flush();
    },
  };
  window.icetag = status;
  const FRAME_TIMES_KEPT = 600;

  function showProgress(fraction, label) {
    const percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
    if (label !== undefined) text.textContent = label;
  }

  function fail(message) {
    status.state = "failed";
    status.error = message;
    loading.classList.remove("done");
    loading.classList.add("failed");
    text.textContent = message;
  }

  // Stored progress: the game writes its SQLite store in memory, and every write is copied to
  // IndexedDB straight after (one copy at a time; writes during a copy ask for another).
  const store = {
    syncing: false,
    again: false,
    waiters: [],
    request() {
      if (this.syncing) {
        this.again = true;
        return;
      }
      this.syncing = true;
      Module.FS.syncfs(false, (err) => {
        this.syncing = false;
        status.storeSyncs++;
        if (err) status.storeError = String(err);
        if (this.again) {
          this.again = false;
          this.request();
          return;
        }
        const waiters = this.waiters.splice(0);
        waiters.forEach((resolve) => resolve(status.storeError));
      });
    },
    flush() {
      return new Promise((resolve) => {
        this.waiters.push(resolve);
        this.request();
      });
    },
  };

  function buildArguments() {
    const args = ["--data-dir", DATA_DIR];
    for (const name of VALUE_OPTIONS) {
      if (params.has(name)) args.push("--" + name, params.get(name));
    }
    for (const name of FLAG_OPTIONS) {
      if (params.get(name) === "1") args.push("--" + name);
    }
    if (params.get("trace") === "1") args.push("--trace", TRACE_FILE);
    if (params.has("script") || params.has("scriptText")) args.push("--script", SCRIPT_FILE);
    return args;
  }

  // A script comes from this page's own site (a relative address) or inline in the address.
  async function loadScript() {
    if (params.has("scriptText")) return params.get("scriptText");
    if (!params.has("script")) return null;
    const url = new URL(params.get("script"), window.location.href);
    if (url.origin !== window.location.origin) throw new Error("a script must come from this site");
    const response = await fetch(url, { cache: "no-store" });
    if (!response.ok) throw new Error("cannot load the script " + url.pathname);
    return response.text();
  }

  function mountStore(done) {
    const FS = Module.FS;
    FS.mkdir(STORE_DIR);
    FS.mount(Module.IDBFS || IDBFS, {}, STORE_DIR);
    FS.syncfs(true, (err) => {
      if (err) status.storeError = String(err);
      if (testRun && params.get("fresh") === "1" && FS.analyzePath(PROGRESS_DIR).exists) {
        // A clean first run of the test store: what it held is removed, here and in IndexedDB.
        const wipe = (dir) => {
          for (const name of FS.readdir(dir)) {
            if (name === "." || name === "..") continue;
            const path = dir + "/" + name;
            if (FS.isDir(FS.stat(path).mode)) {
              wipe(path);
              FS.rmdir(path);
            } else {
              FS.unlink(path);
            }
          }
        };
        wipe(PROGRESS_DIR);
      }
      if (!FS.analyzePath(DATA_DIR).exists) FS.mkdirTree(DATA_DIR);
      done();
    });
  }

  // Browsers start audio only after a gesture: the first touch, click or key resumes it.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function startAudio() {
    const ctx = audioContext();
    if (ctx && ctx.state !== "running") ctx.resume();
  }
  for (const type of ["pointerdown", "touchend", "mousedown", "keydown"]) {
    window.addEventListener(type, startAudio, { capture: true, passive: true });
  }
  const phone = window.icetagPhone(status, audioContext);

  // The files of one build are kept in a cache named after it, for the offline game (sw.js).
  // The page puts in what it has just downloaded, so a first visit fetches each file once.
  const CACHE = status.build ? "icetag-" + status.build.version : null;
  const TYPES = { "icetag.js": "text/javascript", "icetag.wasm": "application/wasm", "icetag.data": "application/octet-stream" };
  async function keepForOffline(name, bytes) {
    if (!CACHE || !window.caches) return;
    // The response copies the bytes now: the game may own the buffer from here on.
    const response = new Response(bytes, { headers: { "Content-Type": TYPES[name] } });
    try {
      const cache = await caches.open(CACHE);
      if (await cache.match(name)) return;
      await cache.put(name, response);
    } catch (err) {
      console.warn("IceTag: cannot keep " + name + " for offline play: " + err);
    }
  }

  // A new build that takes over while this page still loads the old one's files would mix
  // the two: the page starts again on the new one. A running game keeps what it has loaded.
  if ("serviceWorker" in navigator && navigator.serviceWorker.controller) {
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (status.state === "loading") window.location.reload();
    });
  }

  // After the first frame and once the page's own copies are in, so that the worker's fill
  // neither competes with the game's start nor downloads anything twice.
  let kept = Promise.resolve();
  function registerServiceWorker() {
    if (!("serviceWorker" in navigator)) return;
    kept
      .then(() => navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }))
      .then(() => navigator.serviceWorker.ready)
      .then(() => {
        status.serviceWorker = "ready";
      })
      .catch((err) => {
        status.serviceWorker = "failed";
        console.warn("IceTag: no offline play: " + err);
      });
  }

  let scriptText = null;
  let download = null;
  let packedContent = null;
  window.Module = {
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    setStatus(message) {
      if (message && status.state === "loading") text.textContent = "Starting…";
    },
    instantiateWasm(imports, receive) {
      download.wasm
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((err) => fail("The game cannot start: " + (err.message || err)));
      return {};
    },
    getPreloadedPackage() {
      const buffer = packedContent;
      packedContent = null;
      return buffer;
    },
    preRun: [
      () => {
        Module.addRunDependency("store");
        mountStore(() => Module.removeRunDependency("store"));
        Module.addRunDependency("script");
        loadScript()
          .then((t) => {
            scriptText = t;
            Module.removeRunDependency("script");
          })
          .catch((err) => fail(String(err.message || err)));
      },
    ],
    onRuntimeInitialized() {
      if (status.state === "failed") return;
      // Without WebGL 2 the game would quietly run without a picture: say so instead.
      if (params.get("headless") !== "1" && !document.createElement("canvas").getContext("webgl2")) {
        fail("This browser cannot show IceTag: it has no WebGL 2.");
        return;
      }
      Module.FS.mkdirTree(RUN_DIR);
      if (scriptText !== null) Module.FS.writeFile(SCRIPT_FILE, scriptText);
      // A script's screenshots land beside it, in the run's folder, away from the store.
      Module.FS.chdir(RUN_DIR);
      showProgress(0.95, "Starting…");
      status.state = "running";
      const code = Module.callMain(buildArguments());
      // A run refused before its first frame returns here; a running one ends in onGameEnded.
      if (code !== 0 && status.state === "running") Module.onGameEnded(code);
    },
    onStoreWritten() {
      store.request();
    },
    onGameEnded(code) {
      status.exitCode = code;
      store.flush().then(() => {
        status.state = code === 0 ? "ended" : "failed";
        if (code !== 0) fail("The game stopped (exit code " + code + ").");
      });
    },
    // The size the game shades its 3D view at (smaller than the canvas on a dense screen).
    onSceneBuffer(width, height) {
      status.sceneBuffer = [width, height];
    },
    preMainLoop() {
      status.loopStart = performance.now();
    },
    postMainLoop() {
      const now = performance.now();
      status.frames++;
      status.frameCpuMs.push(now - status.loopStart);
      if (status.frameCpuMs.length > FRAME_TIMES_KEPT) status.frameCpuMs.shift();
      status.frameCpuTotalMs += now - status.loopStart;
      if (status.firstFrameMs === null) {
        status.firstFrameMs = now - status.pageStartMs;
        status.firstFrameSinceNavigationMs = now;
        showProgress(1);
        loading.classList.add("done");
        canvas.focus();
        phone.started();
        registerServiceWorker();
      }
    },
    onAbort(what) {
      fail("The game stopped: " + what);
    },
  };

  // Every byte of the three files counts towards the bar; the game starts once all are in.
  async function load() {
    if (!status.build) throw new Error("the build's file list (build.js) is missing");
    download = window.icetagLoad(status.build.files, (loaded, total) => {
      status.loadedBytes = loaded;
      status.totalBytes = total;
      showProgress(loaded / total, "Loading… " + Math.round((100 * loaded) / total) + " %");
    });
    const [data, script] = await Promise.all([download.data, download.script]);
    kept = Promise.all([
      keepForOffline("icetag.data", data),
      keepForOffline("icetag.js", script),
      download.wasmBytes.then((bytes) => keepForOffline("icetag.wasm", bytes)),
    ]);
    packedContent = data;
    const element = document.createElement("script");
    element.textContent = script;
    document.body.appendChild(element);
  }
  load().catch((err) => fail("The game cannot load: " + (err.message || err) + ". Check the connection and reload."));

  // A tab about to be hidden or closed gets one more copy of the store.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && Module.FS) store.request();
  });
  window.addEventListener("pagehide", () => {
    if (Module.FS) store.request();
  });
})();
