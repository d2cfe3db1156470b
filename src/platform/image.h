#pragma once

#include "base/bytes.h"
#include "base/result.h"

#include <cstdint>
#include <map>

namespace qwk::platform {

constexpr std::size_t PIXEL_SIZE = 4;
/// Its place within a pixel.
constexpr std::size_t ALPHA = 3;

/// A few bytes of a file can ask for any amount of memory. This keeps an image within 16 MiB, and 64 MiB as JSON.
constexpr std::uint32_t MAX_IMAGE_SIDE = 2048;

struct Image {
    /// Red, green, blue and straight alpha, in rows from the top.
    Bytes pixels;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

Result<> check_image_size(std::uint32_t width, std::uint32_t height);

/// The first picture of a file in any format that the system knows. Its size is checked before it is decoded.
Result<Image> decode_image(ByteView encoded);

Image scale_to_square(const Image& image, std::uint32_t side);

/// An image that is scaled only once for each size at which it is shown. Main thread only.
class Icon {
public:
    explicit Icon(Image image) : image_(std::move(image)) {}

    const Image& image() const { return image_; }
    const Image& square(std::uint32_t side) const;

private:
    Image image_;
    mutable std::map<std::uint32_t, Image> squares_;
};

/// The icon that is linked into the program, at the size in which the system shows icons.
Result<Image> load_program_icon();

} // namespace qwk::platform
