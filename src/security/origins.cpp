/*
 * Recognises the origins of the asset and app schemes, either as http or https with the scheme's
 * host, or as the scheme itself before "://localhost".
 */
#include "security/origins.h"

#include "base/text.h"
#include "window_shell/scheme.h"

namespace qwk {
namespace {

bool is_origin_of(std::string_view scheme, std::string_view origin) {
    if (take_prefix(origin, "http://") || take_prefix(origin, "https://"))
        return origin == host_of_scheme(scheme);
    return take_prefix(origin, scheme) && origin == "://localhost";
}

} // namespace

bool is_internal_origin(std::string_view origin) {
    return is_origin_of(ASSET_SCHEME, origin) || is_origin_of(APP_SCHEME, origin);
}

} // namespace qwk
