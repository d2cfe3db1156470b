#pragma once

#include "base/http_message.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qwk {

class App;
using AppHandle = std::shared_ptr<App>;

/// The window shell's own scheme, at which it serves the embedded assets.
inline constexpr std::string_view APP_SCHEME = "qwkapp";

/// Called on the main thread. The responder may be called later, from any thread.
using SchemeHandler = std::function<void(const AppHandle&, Request, Responder)>;

inline std::string host_of_scheme(std::string_view scheme) {
    return std::string(scheme) + ".localhost";
}

/// Where pages reach a scheme. It is plain HTTP to the web view, so that every web feature works there.
inline std::string origin_of_scheme(std::string_view scheme) {
    return "http://" + host_of_scheme(scheme);
}

} // namespace qwk
