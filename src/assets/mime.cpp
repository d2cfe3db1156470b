/*
 * Picks a content type by the text after a name's last dot, compared in lower case with a fixed
 * table. A name that matches no row gets the generic binary type.
 */
#include "assets/mime.h"

#include "base/text.h"

#include <algorithm>

namespace qwk {
namespace {

// A row with fewer than three extensions leaves the other slots as empty views, which an empty
// extension would match.
struct ContentType {
    std::string_view mime;
    std::array<std::string_view, 3> extensions;
};

constexpr std::string_view UNKNOWN_TYPE = "application/octet-stream";

constexpr ContentType CONTENT_TYPES[] = {
    {"text/javascript; charset=utf-8", {"js", "mjs", "cjs"}},
    {"text/html; charset=utf-8", {"html", "htm"}},
    {"text/css; charset=utf-8", {"css"}},
    {"application/json", {"json", "map"}},
    {"text/plain; charset=utf-8", {"txt"}},
    {"application/xml", {"xml"}},
    {"application/wasm", {"wasm"}},
    {"image/svg+xml", {"svg"}},
    {"image/png", {"png"}},
    {"image/jpeg", {"jpg", "jpeg"}},
    {"image/gif", {"gif"}},
    {"image/webp", {"webp"}},
    {"image/avif", {"avif"}},
    {"image/x-icon", {"ico"}},
    {"image/ktx2", {"ktx2"}},
    {"model/gltf-binary", {"glb", "vrm"}},
    {"model/gltf+json", {"gltf"}},
    {"audio/ogg", {"ogg", "oga", "opus"}},
    {"audio/mpeg", {"mp3"}},
    {"audio/wav", {"wav"}},
    {"audio/mp4", {"m4a"}},
    {"audio/flac", {"flac"}},
    {"video/mp4", {"mp4", "m4v"}},
    {"video/webm", {"webm"}},
    {"font/ttf", {"ttf"}},
    {"font/otf", {"otf"}},
    {"font/woff", {"woff"}},
    {"font/woff2", {"woff2"}},
};

} // namespace

std::string_view mime_for_extension(std::string_view name) {
    // The second test keeps "a." from the table: its empty extension would match the first free
    // slot and come out as HTML.
    if (!name.contains('.') || name.ends_with('.'))
        return UNKNOWN_TYPE;
    // "Model.GLB" gives "glb". A dot in a folder's name does no harm: "v1.2/readme" gives
    // "2/readme", which no row holds.
    const std::string extension = to_ascii_lower(name.substr(name.rfind('.') + 1));
    for (const ContentType& type : CONTENT_TYPES)
        if (std::ranges::find(type.extensions, extension) != type.extensions.end())
            return type.mime;
    return UNKNOWN_TYPE;
}

} // namespace qwk
