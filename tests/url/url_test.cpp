/*
 * Pins how `Url::parse` reads and rewrites addresses, with tables for each part of a URL and then
 * the shared Web Platform Tests. `check` compares either the normalised text or the error. Scheme
 * "x" stands for those without special rules, where hosts, backslashes and default ports are
 * treated differently from "http".
 */
#include "url/url.h"

#include "platform/file.h"
#include "support/results.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace qwk::test {
namespace {

struct Case {
    std::string_view input;
    /// The serialisation, or the error.
    std::string_view expected;
};

void check(std::initializer_list<Case> cases) {
    for (const auto& [input, expected] : cases) {
        const auto url = Url::parse(input);
        EXPECT_EQ(url ? url->text() : url.error(), expected) << input;
    }
}

TEST(Url, ReadsSchemeAndAuthority) {
    // Port 0443 is read as 443, the default for https, and so disappears. Only the last "@" ends
    // the user information; the earlier one becomes "%40". A backslash counts as a slash in http
    // and https, so it ends the host before a later "@" can matter.
    check({
        {" \x01HT\tTPS:\\/\\Exa\nmple.COM:0443 ", "https://example.com/"},
        {"http:a:65535", "http://a:65535/"},
        {"http://a:/", "http://a/"},
        {"http://a:65536", "invalid port"},
        {"http://a:+80", "invalid port"},
        {"http://u:p:q@r@a", "http://u:p%3Aq%40r@a/"},
        {"http://:@a", "http://a/"},
        {"https://good.example\\@evil.example", "https://good.example/@evil.example"},
        {"https://good.example#@evil.example", "https://good.example/#@evil.example"},
        {"http://", "empty host"},
        {"x://", "x://"},
        {"x://@", "empty host"},
        {"x://:1", "empty host"},
        {"x://Fä%ß:80", "x://F%C3%A4%%C3%9F:80"},
        {"x://a\\b", "forbidden character in host"},
        {"example.com/a:b", "missing scheme"},
        {"1a:b", "missing scheme"},
        {"", "missing scheme"},
    });
}

TEST(Url, ReadsDomains) {
    // Escapes are decoded once, before the name is converted: "%2541" becomes "%41", whose "%" is
    // then forbidden. A name that is all ASCII is only put in lower case, even if it starts with
    // "xn--".
    check({
        {"http://BÜCHER.Example./", "http://xn--bcher-kva.example./"},
        {"http://%42%C3%BCcher。example", "http://xn--bcher-kva.example/"},
        {"http://XN--a.-b..c_d", "http://xn--a.-b..c_d/"},
        {"http://a%FF", "invalid international domain name"},
        {"http://a%2Fb", "forbidden character in host"},
        {"http://a%2541", "forbidden character in host"},
    });
    // Which step refuses these depends on the system's IDNA.
    for (const char* text : {"https://a／.example", "https://ü.example%00", "https://ü%00.example", "https://\u00AD"})
        EXPECT_FALSE(Url::parse(text)) << text;
}

TEST(Url, ReadsIpAddresses) {
    // Parts may be hexadecimal or octal, so 0X7f.010.0x.1 is 127.8.0.1. The last part fills the
    // bytes that remain: 65535 becomes 255.255. In IPv6 the longest run of zeros is shortened, the
    // first of equals, and never a single zero.
    check({
        {"http://0X7f.010.0x.1.", "http://127.8.0.1/"},
        {"http://1.2.65535", "http://1.2.255.255/"},
        {"http://4294967295", "http://255.255.255.255/"},
        {"http://1.2.3.4..", "http://1.2.3.4../"},
        {"http://1.0xg", "http://1.0xg/"},
        {"http://[0:0:A:0:0:0:00b:0]:81", "http://[0:0:a::b:0]:81/"},
        {"http://[1:0:0:2:0:0:3:4]", "http://[1::2:0:0:3:4]/"},
        {"http://[1:2:3:4:5:6:7::]", "http://[1:2:3:4:5:6:7:0]/"},
        {"x://[::1.2.3.4]", "x://[::102:304]"},
        {"x://[::]", "x://[::]"},
    });
    // The joined string lives until `check` returns, which is long enough for the views in `Case`.
    // 65536 is one too many for two bytes, and "09" is no octal number.
    for (const std::string host : {"1.2.65536", "256.1", "4294967296", "0x10000000000000001", "1.2.3.4.5", "a.1", "09"})
        check({{"http://" + host, "invalid IPv4 address"}});
    for (const std::string host : {"[", "[]", "[::1]x", "[:1]", "[1:::2]", "[1::2::3]", "[::00001]", "[1:2:3:4:5:6:7]",
                                   "[1:2:3:4::5:6:7:8]", "[::1.2.3]", "[::1.2.3.04]", "[::1.2.3.4:5]", "[1.2.3.4::]"})
        check({{"http://" + host, "invalid IPv6 address"}});
}

TEST(Url, ReadsPathQueryAndFragment) {
    // "%2e" counts as a dot. The second row shows that path, query and fragment each escape a
    // different set of characters. In "x:/.//b" the "/." keeps "//b" from being read as a host. A
    // drive letter in a file URL without a host is not removed by "..", but the same text in an
    // http path is.
    check({
        {"http://a/../b/%2E/c/.%2e\\d/..", "http://a/b/"},
        {"http://a/^|{ '?^|{ '`#^|{ '`#", "http://a/%5E|%7B%20'?^|{%20%27`#^|{%20'%60#"},
        {"http://a/\xFF%zz?#", "http://a/%EF%BF%BD%zz?#"},
        {"x://a/b\\..?'", "x://a/b\\..?'"},
        {"x:/a/..//b", "x:/.//b"},
        {"x:a/../{ é  ?", "x:a/../{ %C3%A9 %20?"},
        {"file:c|\\a\\..\\..\\b", "file:///c:/b"},
        {"file://C|/d|", "file:///C:/d|"},
        {"file://LOCALHOST", "file:///"},
        {"file://server/c:/..", "file://server/c:/"},
        {"file://user@server/", "forbidden character in host"},
        {"http://a/c:/..", "http://a/"},
    });
}

using Attributes = std::map<std::string, std::string>;

/// The URL as a page's `URL` object shows it, which is how the outside cases are written.
Attributes attributes_of(const Url& url) {
    // An empty query or fragment shows as nothing, without its mark, although the URL's text keeps
    // it.
    const auto marked = [](char mark, const std::string& text) { return text.empty() ? text : mark + text; };
    const std::string port = url.port() ? std::to_string(*url.port()) : "";
    return {
        {"href", url.text()},
        {"protocol", url.scheme() + ':'},
        {"username", url.username()},
        {"password", url.password()},
        {"hostname", url.host().value_or("")},
        {"port", port},
        {"pathname", url.path()},
        {"search", marked('?', url.query().value_or(""))},
        {"hash", marked('#', url.fragment().value_or(""))},
    };
}

TEST(Url, PassesTheWebPlatformTests) {
    if (std::string_view(QWK_CONFORMANCE_DATA).empty())
        GTEST_SKIP() << "QWK_CONFORMANCE_DATA is not set";
    const Buffer file = must(platform::read_file(platform::path_from_text(QWK_CONFORMANCE_DATA "/urltestdata.json")));

    int tried = 0;
    for (const auto& row : nlohmann::json::parse(text_of(file.view()))) {
        // Entries that are not objects are no cases, and those with a base are left out because
        // `Url::parse` is given the input alone.
        if (!row.is_object() || !row.at("base").is_null())
            continue;
        ++tried;
        // Escapes everything outside ASCII, so that the trace stays readable.
        SCOPED_TRACE(row.at("input").dump(-1, ' ', true));
        const auto url = Url::parse(row.at("input").get<std::string>());
        EXPECT_EQ(url.has_value(), !row.contains("failure")) << outcome_of(url);
        // Rows that must fail have no attributes to compare, and a wrong outcome has already been
        // reported above.
        if (url && !row.contains("failure"))
            for (const auto& [name, value] : attributes_of(*url)) {
                EXPECT_EQ(value, row.at(name).get<std::string>()) << name;
            }
    }
    // Without this, a file whose rows were all skipped would pass.
    EXPECT_GT(tried, 0);
}

} // namespace
} // namespace qwk::test
