#include "platform/opener.h"

#include "platform/thread.h"
#include "platform/windows/com.h"

#include <shellapi.h>

#include <future>

namespace qwk::platform {
namespace {

/// A refusal comes at once. What takes longer is a browser that is starting, or a question to the player.
constexpr std::chrono::seconds PATIENCE(2);

Result<> shell_open(const std::wstring& url) {
    const Apartment apartment;
    const HINSTANCE outcome = ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(outcome) <= 32)
        return fail(os_error());
    return {};
}

} // namespace

Result<> open_url(const std::string& url) {
    // ShellExecuteW may run a message loop, which must not happen within a callback of the web view.
    std::packaged_task<Result<>()> task([wide = to_utf16(url)] { return shell_open(wide); });
    auto outcome = task.get_future();
    TRY(spawn_thread(std::move(task)));
    if (outcome.wait_for(PATIENCE) == std::future_status::timeout)
        return {};
    return outcome.get();
}

} // namespace qwk::platform
