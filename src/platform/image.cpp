/*
 * Limits image sizes and scales images to squares by averaging the source pixels that each target
 * pixel covers. For a target pixel, source_of picks a run of columns and a run of rows, and
 * append_average adds the resulting RGBA pixel at the end, so the target must be produced row by
 * row. Icon keeps its squares in a map that a const accessor fills on demand.
 */
#include "platform/image.h"

namespace qwk::platform {
namespace {

struct Run {
    std::size_t begin;
    std::size_t end;
};

/// Which of `length` pixels become pixel `index` of `side`; never none.
Run source_of(std::size_t index, std::size_t side, std::size_t length) {
    // Shrinking 5 pixels to 2 gives the runs 0 to 2 and 2 to 5. Enlarging 2 to 4 would leave some
    // runs empty, so the minimum of one pixel repeats them as 0, 0, 1, 1.
    const std::size_t begin = index * length / side;
    return {begin, std::max(begin + 1, (index + 1) * length / side)};
}

/// Colours count by their opacity, or those of invisible pixels would tint the edges.
void append_average(Bytes& pixels, const Image& image, Run columns, Run rows) {
    std::array<std::uint64_t, ALPHA> colour{};
    std::uint64_t opacity = 0;
    for (std::size_t y = rows.begin; y < rows.end; ++y) {
        for (std::size_t x = columns.begin; x < columns.end; ++x) {
            const ByteView pixel = ByteView(image.pixels).subspan((y * image.width + x) * PIXEL_SIZE, PIXEL_SIZE);
            for (std::size_t channel = 0; channel < ALPHA; ++channel)
                colour[channel] += pixel[channel] * pixel[ALPHA];
            opacity += pixel[ALPHA];
        }
    }
    // A red of 200 at alpha 255 beside a red of 0 at alpha 0 gives 51000 / 255 = 200, not 100.
    for (const std::uint64_t sum : colour)
        pixels.push_back(static_cast<std::uint8_t>(opacity == 0 ? 0 : sum / opacity));
    pixels.push_back(static_cast<std::uint8_t>(opacity / (columns.end - columns.begin) / (rows.end - rows.begin)));
}

} // namespace

Result<> check_image_size(std::uint32_t width, std::uint32_t height) {
    if (std::min(width, height) < 1 || std::max(width, height) > MAX_IMAGE_SIDE)
        return fail("an image's sides must be 1 to {} pixels long, not {} by {}", MAX_IMAGE_SIDE, width, height);
    return {};
}

Image scale_to_square(const Image& image, std::uint32_t side) {
    Image scaled{.width = side, .height = side};
    for (std::size_t y = 0; y < side; ++y)
        for (std::size_t x = 0; x < side; ++x)
            append_average(scaled.pixels, image, source_of(x, side, image.width), source_of(y, side, image.height));
    return scaled;
}

const Image& Icon::square(std::uint32_t side) const {
    if (!squares_.contains(side))
        squares_.emplace(side, scale_to_square(image_, side));
    return squares_.at(side);
}

} // namespace qwk::platform
