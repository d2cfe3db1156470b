#include "platform/opener.h"

#include "platform/linux/glib.h"

namespace qwk::platform {

Result<> open_url(const std::string& url) {
    const char* arguments[] = {"xdg-open", url.c_str(), nullptr};
    GErrorPtr error;
    if (!g_spawn_async(nullptr, const_cast<char**>(arguments), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                       error.put()))
        return fail(std::string(error->message));
    return {};
}

} // namespace qwk::platform
