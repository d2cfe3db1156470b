#include "platform/launcher.h"

#include "platform/windows/com.h"

#include <shellapi.h>

namespace qwk::platform {

std::intptr_t launch(const Path& program, const std::string& parameters) {
    // The shell hands the work to extensions that need an apartment, and a worker thread has none.
    const Apartment apartment;
    const HINSTANCE outcome =
        ShellExecuteW(nullptr, L"open", program.c_str(), to_utf16(parameters).c_str(), nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<std::intptr_t>(outcome);
}

std::string describe_os_error(int code) {
    return os_error(code);
}

} // namespace qwk::platform
