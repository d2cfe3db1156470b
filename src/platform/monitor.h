#pragma once

#include "base/result.h"
#include "platform/geometry.h"

#include <string>
#include <vector>

namespace qwk::platform {

struct Monitor {
    std::string name;
    Rect bounds;
    /// What panels and task bars leave free.
    Rect work_area;
    double scale_factor = 1;
    bool primary = false;
};

std::vector<Monitor> available_monitors();

/// On the desktop, not within a window.
Result<Point> cursor_position();

} // namespace qwk::platform
