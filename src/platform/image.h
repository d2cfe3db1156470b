#pragma once

#include "base/bytes.h"
#include "base/result.h"

#include <cstdint>

namespace qwk::platform {

struct Image {
    /// Red, green, blue and straight alpha, in rows from the top.
    Bytes pixels;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// The icon that is linked into the program, at the size in which the system shows icons.
Result<Image> load_program_icon();

} // namespace qwk::platform
