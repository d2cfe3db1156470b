#pragma once

#include "window_shell/scheme.h"

namespace qwk {

/// Serves each request on a new thread, so that the main thread never waits for the disk or the cipher.
void asset_scheme_handler(const AppHandle& app, Request request, Responder respond);

} // namespace qwk
