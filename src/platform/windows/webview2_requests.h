#pragma once

#include "platform/web_view.h"
#include "platform/windows/webview2.h"

#include <map>

namespace qwk::platform::webview2 {

/// Carries the requests for the served origins to the client, and its answers back.
class RequestServer : public std::enable_shared_from_this<RequestServer> {
public:
    RequestServer(ComPtr<IEnvironment> environment, std::vector<std::string> origins, WebViewClient& client)
        : environment_(std::move(environment)), origins_(std::move(origins)), client_(client) {}

    /// Comes before the first navigation. This object must live until the controller is closed.
    ComResult<> intercept(ICore& core);

private:
    struct Waiting {
        ComPtr<IWebResourceRequestedEventArgs> event;
        ComPtr<IDeferral> deferral;
    };

    ComResult<> accept(IWebResourceRequestedEventArgs& event);
    void answer(std::uint64_t id, const Response& response);
    ComResult<> put_response(IWebResourceRequestedEventArgs& event, const Response& response);

    ComPtr<IEnvironment> environment_;
    std::vector<std::string> origins_;
    WebViewClient& client_;
    // Responders hold only a key: they travel to other threads, where the runtime's objects must not be released.
    std::map<std::uint64_t, Waiting> waiting_;
    std::uint64_t next_id_ = 0;
};

} // namespace qwk::platform::webview2
