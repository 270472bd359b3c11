#include "app/HelpFooter.h"

namespace icetag {

const char* HelpFooter() {
    return R"(Data folder:
  Progress is kept in $XDG_DATA_HOME/icetag, or ~/.local/share/icetag when
  XDG_DATA_HOME is not set; --data-dir DIR chooses another. It holds
  settings.db (coins, wins, levels, outfits, sound and window settings),
  analytics.jsonl (the game's event log, which stays on this computer) and
  icetag.lock (held while a game plays there: a second game on the same folder
  is refused). A damaged settings.db is kept as settings.db.unreadable-N.

Environment:
  ICETAG_ASSETS_DIR         play the content in this folder instead of the
                            installed one
  XDG_DATA_HOME, HOME       where the data folder is
  DISPLAY, WAYLAND_DISPLAY  the display; with neither, the game plays headless

Controls:
  Keyboard         W A S D or the arrow keys move; Space throws ice; Escape
                   goes back, and quits from the home screen; Return skips a
                   stage when offered; F11 toggles full screen; F12 saves a
                   screenshot in the current folder.
  Mouse and touch  drag the on-screen stick to move; click or tap a button to
                   press it; a click or tap on the ice hops aside; the right
                   mouse button throws ice.
  Gamepad          the left stick moves; the D-pad picks a button; A presses
                   it, throws ice or hops; B goes back; Start pauses.

Exit codes:
  0  the game ended normally
  1  an error while playing, a file asked for could not be written, or no
     window could be opened for a game with no bot, script or time limit
  2  a bad option or value, content or a script that cannot be read, the data
     folder in use by another game, or a bot that could not play what it was
     asked to
  3  a script stopped on a command that could not be carried out
)";
}

}  // namespace icetag
