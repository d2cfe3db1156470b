#pragma once

#include <string_view>

namespace qwk {

inline constexpr std::string_view ASSET_SCHEME = "qwkasset";
inline constexpr std::string_view ASSET_ORIGIN = "http://qwkasset.localhost";

/// Whether the text is, byte for byte, the origin of the game's assets or of the window shell's own pages, in any of
/// the three forms that a web view may give it.
bool is_internal_origin(std::string_view origin);

} // namespace qwk
