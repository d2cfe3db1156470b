#include "security/link_policy.h"

#include "support/results.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

TEST(LinkPolicy, MatchesHostsAgainstTheAllowlist) {
    const struct {
        std::string entry;
        std::string_view host;
        bool allowed;
    } cases[] = {
        {"store.example.com", "Store.Example.com..", true},
        {"\u00A0HTTPS://Store.Example.com// ", "store.example.com", true},
        {"example.com", "store.example.com", false},
        {"store.example.com.", "store.example.com.", false},
        {"store.example.com:443", "store.example.com", false},
        {"http://store.example.com", "store.example.com", false},
        {"https://https://store.example.com", "store.example.com", false},
        {"*.example.com", "a.example.com", true},
        {"https://*.example.com/", "x.y.example.com", true},
        {"*.example.com", "example.com", false},
        {"*.example.com", ".example.com", false},
        {"*.example.com", "badexample.com", false},
        {"*.example.com", "a.example.com.evil.test", false},
        {"*", "a", false},
        {"*.", "a.", false},
        {"https://", ".", false},
    };
    for (const auto& [entry, host, allowed] : cases)
        EXPECT_EQ(host_allowed(host, {&entry, 1}), allowed) << entry << " and " << host;
}

TEST(LinkPolicy, OpensOnlyPlainHttpsLinksToAllowedHosts) {
    const std::string hosts[] = {"bücher.example", "store.example.com", "xn--mnchen-3ya.example"};
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\u3000HTTPS://Store.Example.com:443/a b\u00A0", "https://store.example.com/a%20b"},
        {"https://München.example", "https://xn--mnchen-3ya.example/"},
        {"https://:@store.example.com", "https://store.example.com/"},
        {"store.example.com", "invalid URL"},
        {"http://user@store.example.com", "only https links can be opened"},
        {"blob:https://store.example.com/", "only https links can be opened"},
        {"https://store.example.com@evil.test", "link not allowed"},
        {"https://:secret@store.example.com", "link not allowed"},
        {"https://store.example.com:8443", "link not allowed"},
        {"https://a%22.store.example.com", "link not allowed"},
        {"https://store.example.com:0", "link not allowed"},
        {"https://evil.test\\@store.example.com", "host not allowed: evil.test"},
        {"https://bücher.example", "host not allowed: xn--bcher-kva.example"},
        {"https://[0::1]", "host not allowed: [::1]"},
    };
    for (const auto& [text, expected] : cases) {
        const auto url = validate_external_url(text, hosts);
        EXPECT_EQ(url ? url->text() : url.error(), expected) << text;
    }
}

TEST(LinkPolicy, KeepsTheWebViewAmongTheInternalOrigins) {
    for (const char* text :
         {"about:blank", "http://qwkasset.localhost:80/index.html#scores", "https://qwkasset.localhost",
          "qwkasset://localhost/a", "http://qwkapp.localhost/", "https://qwkapp.localhost/", "qwkapp://localhost?a"})
        EXPECT_TRUE(stays_inside_shell(must(Url::parse(text)))) << text;
    for (const char* text : {"about:blank#top", "http://qwkasset.localhost:8080/", "http://user@qwkasset.localhost/",
                             "http://qwkasset.localhost.evil.test/", "qwkasset://LOCALHOST/",
                             "blob:http://qwkasset.localhost/1", "qwkasset:/.//localhost"})
        EXPECT_FALSE(stays_inside_shell(must(Url::parse(text)))) << text;
}

TEST(LinkPolicy, ReportsABlockedNavigationWithoutItsPassword) {
    const auto line = [](std::string_view text) { return blocked_navigation_line(must(Url::parse(text)), "why"); };
    EXPECT_EQ(line("https://me:se:cr@t@a.test/b?c#d"),
              "[quenwick] blocked navigation to https://me:***@a.test/b?c#d: why");
    EXPECT_EQ(line("https://me@a.test:1/"), "[quenwick] blocked navigation to https://me@a.test:1/: why");
}

} // namespace
} // namespace qwk::test
