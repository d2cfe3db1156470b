#pragma once

#include "window_shell/builder.h"

#include <functional>
#include <string>

namespace qwk {

/// Hands an address to the system's default handler, without waiting for it. `on_outcome` is called on any thread.
void open_link(App& app, std::string url, const std::function<void(const Result<>&)>& on_outcome);

Plugin link_opener_plugin();

} // namespace qwk
