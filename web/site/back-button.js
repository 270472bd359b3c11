// The phone's back button. Left to the browser it would leave the page, and the game with it,
// even with an ad up. While the game runs the page keeps one history entry of its own; a back
// press that takes it goes to the game as its back key (which closes an ad that is up, and
// otherwise does what the back key does in the game), and the entry is put back.
"use strict";

(function () {
  if (!window.history || typeof window.history.pushState !== "function") return;
  // The key the game's window layer reads as the phone's back key.
  const BACK = { key: "BrowserBack", code: "BrowserBack", keyCode: 166, which: 166, bubbles: true };

  function running() {
    return !window.icetag || ["loading", "running"].includes(window.icetag.state);
  }

  function arm() {
    if (!history.state || !history.state.icetagBack) history.pushState({ icetagBack: true }, "");
  }

  function pressBack() {
    window.dispatchEvent(new KeyboardEvent("keydown", BACK));
    // Released a frame or two later, as a finger would.
    setTimeout(() => window.dispatchEvent(new KeyboardEvent("keyup", BACK)), 50);
  }

  window.addEventListener("popstate", () => {
    // Once the game has ended, back leaves the page as usual.
    if (!running()) return;
    pressBack();
    arm();
  });
  arm();
})();
