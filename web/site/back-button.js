// The phone's back button. Left to the browser it would leave the page, and the game with it,
// even in the middle of a match. While the game runs the page keeps one history entry of its
// own; a back press that takes it goes to the game as its step-back key (closing a panel or an
// ad, pausing a match, leaving a list, and quitting only from the home screen), and the entry
// is put back.
"use strict";

(function () {
  if (!window.history || typeof window.history.pushState !== "function") return;
  const BACK = { key: "Escape", code: "Escape", keyCode: 27, which: 27, bubbles: true };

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
