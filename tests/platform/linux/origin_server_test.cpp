/*
 * Runs the origin server and fetches through it with a real HTTP client. The server's handler
 * echoes the requested URI, so a fetch that gets through returns its own URL and anything else
 * counts as refused. The cases vary the target, the proxy credentials and the route one by one.
 */
#include "platform/linux/origin_server.h"

#include "base/text.h"
#include "support/results.h"
#include "support/wait.h"

#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include <future>

namespace qwk::test {
namespace {

using platform::GObjectPtr;

/// The body, or "refused". With an empty proxy, the client goes straight to the address.
std::string fetch(const std::string& url, const std::string& proxy) {
    const GObjectPtr<GProxyResolver> resolver(
        g_simple_proxy_resolver_new(proxy.empty() ? nullptr : proxy.c_str(), nullptr));
    const GObjectPtr<SoupSession> session(soup_session_new_with_options("proxy-resolver", resolver.get(), nullptr));
    const GObjectPtr<SoupMessage> message(soup_message_new("GET", url.c_str()));
    const Owned<GBytes*, g_bytes_unref> body(
        soup_session_send_and_read(session.get(), message.get(), nullptr, nullptr));
    if (!body)
        return "refused";
    return {static_cast<const char*>(g_bytes_get_data(body.get(), nullptr)), g_bytes_get_size(body.get())};
}

TEST(OriginServer, ServesOnlyItsOwnOriginsAndOnlyToWhoeverHoldsItsSecret) {
    const auto echo = [](const Request& request, Responder respond) { respond({.body = SharedBytes(request.uri)}); };
    const auto server = must(platform::OriginServer::start({"http://game.localhost"}, echo));
    // Runs alongside the first only to supply credentials that are well formed but belong to
    // another server.
    const auto other_run = must(platform::OriginServer::start({"http://game.localhost"}, echo));
    const std::string proxy = server->proxy_url();
    // The part after the "@" is the bare address, to be combined with other credentials or none.
    const std::string address(split(proxy, '@')[1]);
    const std::string other_proxy = other_run->proxy_url();

    const std::string url = "http://game.localhost/a%20b?c";
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {url, proxy, url},
        {url, fmt::format("{}@{}", split(other_proxy, '@')[0], address), "refused"},
        {url, "socks5://" + address, "refused"},
        {"http://" + address + "/", "", "refused"},
        {"http://game.localhost:81/", proxy, "refused"},
        {"http://game.localhost.example.com/", proxy, "refused"},
        {"http://127.0.0.1/", proxy, "refused"},
    };
    for (const auto& [wanted, through, expected] : cases) {
        // The fetch blocks, so it gets its own thread while this one keeps the default main
        // context turning.
        auto outcome = std::async(std::launch::async, fetch, wanted, through);
        ASSERT_TRUE(eventually([&] {
            // FALSE keeps the iteration from blocking, so the future is polled again even when no
            // event arrives.
            g_main_context_iteration(nullptr, FALSE);
            return outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }));
        EXPECT_EQ(outcome.get(), expected) << wanted << " through " << through;
    }
}

} // namespace
} // namespace qwk::test
