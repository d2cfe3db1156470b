#pragma once

#include "updater/updater.h"
#include "window_shell/builder.h"

namespace qwk {

Plugin updater_plugin();

/// A builder that knows the running program and the plugin's built-in settings.
Updater::Builder updater_builder(App& app);

} // namespace qwk
