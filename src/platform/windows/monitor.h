#pragma once

#include "platform/monitor.h"
#include "platform/windows/win32.h"

#include <optional>

namespace qwk::platform {

inline Rect to_rect(const RECT& edges) {
    return {{edges.left, edges.top}, {edges.right - edges.left, edges.bottom - edges.top}};
}

inline double scale_factor_of(UINT dpi) {
    return static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI;
}

/// Nothing if the monitor has just been unplugged.
std::optional<Monitor> describe_monitor(HMONITOR monitor);

} // namespace qwk::platform
