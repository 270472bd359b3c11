// A phone's habits around the game: the first touch goes full screen and holds the phone
// sideways, the screen stays on while the game is in front, leaving the app mutes it (the
// game pauses a match itself), and stored progress asks not to be evicted.
"use strict";

window.icetagPhone = function (status, audioContext) {
  const root = document.documentElement;

  // Browsers allow full screen and an orientation lock only from a gesture, and a mouse click
  // on a desktop should not take over the screen.
  async function goFullScreen() {
    try {
      if (!document.fullscreenElement && root.requestFullscreen) await root.requestFullscreen({ navigationUI: "hide" });
      if (screen.orientation && screen.orientation.lock) await screen.orientation.lock("landscape");
    } catch (err) {
      // Not offered here (a desktop browser, an iframe): the game plays in the page as it is.
    }
  }
  window.addEventListener(
    "pointerdown",
    (event) => {
      if (event.pointerType === "touch" && !status.fullScreenAsked) {
        status.fullScreenAsked = true;
        goFullScreen();
      }
    },
    { capture: true, passive: true }
  );

  // The screen stays on while the game is in front; the browser drops the lock when the page
  // is hidden, so it is taken again on the way back.
  let wakeLock = null;
  async function keepAwake() {
    if (!("wakeLock" in navigator) || wakeLock || document.visibilityState !== "visible") return;
    if (status.state !== "running") return;
    try {
      wakeLock = await navigator.wakeLock.request("screen");
      status.wakeLock = true;
      wakeLock.addEventListener("release", () => {
        wakeLock = null;
        status.wakeLock = false;
      });
    } catch (err) {
      status.wakeLock = false;
    }
  }

  // Hidden means the player left the app: no sound from a pocket. The audio that was playing
  // comes back with the page.
  let mutedByHiding = false;
  document.addEventListener("visibilitychange", () => {
    const ctx = audioContext();
    if (document.visibilityState === "hidden") {
      if (ctx && ctx.state === "running") {
        ctx.suspend();
        mutedByHiding = true;
      }
    } else {
      if (ctx && mutedByHiding) ctx.resume();
      mutedByHiding = false;
      keepAwake();
    }
    status.muted = document.visibilityState === "hidden" && mutedByHiding;
  });

  // Best-effort storage may be evicted when the phone runs short of space; a player whose
  // browser refuses to keep it is told once, so that progress is never lost unannounced.
  async function keepStorage() {
    if (!navigator.storage || !navigator.storage.persist) {
      status.storagePersisted = false;
    } else {
      try {
        status.storagePersisted = (await navigator.storage.persisted()) || (await navigator.storage.persist());
      } catch (err) {
        status.storagePersisted = false;
      }
    }
    // Told once on this device, not on every launch.
    if (status.storagePersisted || localStorage.getItem("icetag.storageNoteShown")) return;
    localStorage.setItem("icetag.storageNoteShown", "1");
    status.storageNoteShown = true;
    const note = document.getElementById("storage-note");
    note.classList.add("shown");
    const hide = () => note.classList.remove("shown");
    setTimeout(hide, 8000);
    window.addEventListener("pointerdown", hide, { once: true, capture: true, passive: true });
  }

  return {
    started() {
      keepAwake();
      keepStorage();
    },
  };
};
