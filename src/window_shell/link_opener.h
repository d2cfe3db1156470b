#pragma once

#include "window_shell/builder.h"

#include <functional>
#include <string>

namespace qwk {

/// What the plugin adds to the application's shared state.
struct LinkOpener {
    /// Hands an address to the system's default handler, without waiting for it.
    std::function<Result<>(const std::string& url)> open;
};

Plugin link_opener_plugin();

} // namespace qwk
