/*
 * Makes icons from pixels, encoded bytes or files and hands them to the page as resources. The
 * three ways meet in hand_out, which stores the icon with the calling page; later commands name it
 * by its number to read the pixels or the size. Limits are tested before the costly step: the
 * sides before the pixel list is read, and a file's size before its content.
 */
#include "window_shell/commands/commands.h"

#include "base/quote.h"

namespace qwk {
namespace {

using platform::Icon;
using platform::Image;

/// Twice the pixels of the largest image.
constexpr std::uint64_t MAX_FILE_BYTES = 2 * platform::PIXEL_SIZE * platform::MAX_IMAGE_SIDE * platform::MAX_IMAGE_SIDE;

// Takes one element of a JSON list of numbers. 255 passes, while 256 is refused where a bare cast
// would wrap it to 0.
Result<std::uint8_t> read_byte(JsonReader& reader) {
    const std::uint32_t value = TRY(reader.read_u32());
    if (value > UINT8_MAX)
        return fail("invalid value: integer `{}`, expected u8", value);
    return static_cast<std::uint8_t>(value);
}

// The errors set here are only the second half of a sentence, which from_path begins with the
// path.
Result<Buffer> read_image_file(const Path& path) {
    // Opening a pipe or a device could block the main thread for good.
    if (platform::file_kind(path) != platform::FileKind::regular)
        return fail("there is no such file");
    const auto file = TRY(platform::File::open(path));
    // Asked of the opened file, not the path, so the limit applies to the very file that is read.
    const std::uint64_t size = TRY(file.size());
    if (size > MAX_FILE_BYTES)
        return fail("it is larger than {} bytes", MAX_FILE_BYTES);
    return file.read_at(0, size);
}

Json hand_out(const Call& call, Image image) {
    return call.caller.page().resources().add(std::make_shared<const Icon>(std::move(image)));
}

Result<Json> hand_out_decoded(const Call& call, ByteView encoded) {
    auto image = platform::decode_image(encoded);
    if (!image)
        return fail("cannot decode the image: {}", image.error());
    return hand_out(call, std::move(image).take());
}

Result<Json> from_pixels(const Call& call) {
    const std::uint32_t width = TRY(call.args.required<json::u32>("width"));
    const std::uint32_t height = TRY(call.args.required<json::u32>("height"));
    // Comes before the product below is formed, which relies on sides within the limits.
    TRY(platform::check_image_size(width, height));
    Bytes pixels = TRY(call.args.required<read_list<read_byte>>("pixels"));
    // The length has to match exactly: 16 by 16 makes 256 pixels, so the list needs 256 times
    // PIXEL_SIZE numbers.
    if (const std::size_t needed = platform::PIXEL_SIZE * width * height; pixels.size() != needed)
        return fail("an image of {} by {} pixels takes {} bytes, not {}", width, height, needed, pixels.size());
    return hand_out(call, {std::move(pixels), width, height});
}

Result<Json> from_bytes(const Call& call) {
    return hand_out_decoded(call, TRY(call.args.required<read_list<read_byte>>("bytes")));
}

Result<Json> from_path(const Call& call) {
    const std::string path = TRY(call.args.required<json::string>("path"));
    // The system would take it for the end, and open another file than the one named.
    if (path.contains('\0'))
        return call.args.refuse("path", "it holds a NUL character");
    const auto content = read_image_file(platform::path_from_text(path));
    if (!content)
        return fail("cannot read {}: {}", quote(path), content.error());
    // The decoder gets only a view; `content` owns the bytes until it is done.
    return hand_out_decoded(call, content->view());
}

Result<Json> pixels(const Call& call) {
    return TRY(resource_argument<const Icon>(call, "image", "an image"))->image().pixels;
}

Result<Json> size(const Call& call) {
    const auto icon = TRY(resource_argument<const Icon>(call, "image", "an image"));
    return Json::object({{"width", icon->image().width}, {"height", icon->image().height}});
}

constexpr NamedCommand COMMANDS[] = {
    {"image.from_pixels", from_pixels},
    {"image.from_bytes", from_bytes},
    {"image.from_path", from_path},
    {"image.pixels", pixels},
    {"image.size", size},
};

} // namespace

Result<std::shared_ptr<const Icon>> optional_icon_argument(const Call& call) {
    // Tests only whether a number was given. The call below reads it again, so absent or null
    // gives a null pointer, but a number that names no icon is an error.
    if (!TRY(call.args.optional<json::u32>("icon")))
        return nullptr;
    return resource_argument<const Icon>(call, "icon", "an image");
}

Commands image_commands() {
    return COMMANDS;
}

} // namespace qwk
