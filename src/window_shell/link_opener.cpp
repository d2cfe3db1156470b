#include "window_shell/link_opener.h"

#include "embedded/link_opener.js.h"
#include "platform/opener.h"

#include <thread>

namespace qwk {
namespace {

using namespace std::chrono_literals;

/// Each link that is still on its way to the browser holds a copy of the token.
struct LinksUnderWay {
    std::shared_ptr<int> token = std::make_shared<int>();
};

Result<> initialise(App& app, std::string_view) {
    app.state().store(LinksUnderWay());
    return {};
}

/// A game may open a link as its last act. The window is gone by now, so nobody sees this wait.
void let_links_leave(App& app) {
    const auto& token = app.state().read<LinksUnderWay>().token;
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (token.use_count() > 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
}

} // namespace

void open_link(App& app, std::string url, const std::function<void(const Result<>&)>& on_outcome) {
    app.spawn(
        [url = std::move(url), on_outcome, token = app.state().read<LinksUnderWay>().token](const AppHandle&) {
            on_outcome(platform::open_url(url));
            return Result<>();
        },
        [on_outcome](const std::string& error) { on_outcome(fail(error)); });
}

Plugin link_opener_plugin() {
    return {"opener", embedded::link_opener_js, initialise, let_links_leave};
}

} // namespace qwk
