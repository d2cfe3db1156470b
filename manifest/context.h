#pragma once

#include "window_shell/context.h"

namespace qwk {

/// The one page that the program carries: it tells the player that the game's files are missing.
EmbeddedAssetTable start_page_table();

/// The shell's description of itself, the same for every game.
AppContext app_context(EmbeddedAssetTable assets);

} // namespace qwk
