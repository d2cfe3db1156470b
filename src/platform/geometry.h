#pragma once

#include <cstdint>

namespace qwk::platform {

/// In units that the monitor's scale factor turns into pixels.
struct LogicalSize {
    double width = 0;
    double height = 0;
};

// The rest is in physical pixels.

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct Rect {
    Point position;
    Size size;
};

} // namespace qwk::platform
