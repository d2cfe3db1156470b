#include "platform/opener.h"

#include "platform/windows/launcher.h"

namespace qwk::platform {

Result<> open_url(const std::string& url) {
    // On the browser's command line, a backslash at the end would escape the closing quote.
    const std::string argument = url.ends_with('\\') ? url.substr(0, url.size() - 1) + "%5C" : url;
    if (const auto opened = shell_open(url.substr(0, url.find(':')), to_utf16(argument)); !opened)
        return fail(os_error(opened.error().error));
    return {};
}

} // namespace qwk::platform
