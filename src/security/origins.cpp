#include "security/origins.h"

#include <algorithm>

namespace qwk {

bool is_internal_origin(std::string_view origin) {
    constexpr std::string_view internal[] = {
        "qwkasset://localhost", "http://qwkasset.localhost", "https://qwkasset.localhost",
        "qwkapp://localhost",   "http://qwkapp.localhost",   "https://qwkapp.localhost",
    };
    return std::ranges::count(internal, origin) != 0;
}

} // namespace qwk
