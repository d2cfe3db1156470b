#pragma once

#include "platform/web_view.h"
#include "url/url.h"
#include "window_shell/app.h"

#include <span>
#include <string>

// The start-up script sends most outside links to the browser before they become navigations. These guards hold
// whatever the page does.

namespace qwk {

/// Whether the web view may go there. If not, the address opens in the browser when allowed, and is reported when not.
bool guard_navigation(const Url& url, std::span<const std::string> hosts, App& app);

/// The page gets no window. An allowed address opens in the browser instead; any other is dropped in silence.
platform::NewWindowAnswer handle_new_window(const Url& url, const platform::WindowFeatures& features,
                                            std::span<const std::string> hosts, App& app);

} // namespace qwk
