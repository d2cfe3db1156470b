#include "url/url.h"

#include "platform/file.h"
#include "support/results.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace qwk::test {
namespace {

using Attributes = std::map<std::string, std::string>;

/// The URL as a page's `URL` object shows it, which is how the outside cases are written.
Attributes attributes_of(const Url& url) {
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
        if (!row.is_object() || !row.at("base").is_null())
            continue;
        ++tried;
        SCOPED_TRACE(row.at("input").dump(-1, ' ', true));
        const auto url = Url::parse(row.at("input").get<std::string>());
        EXPECT_EQ(url.has_value(), !row.contains("failure")) << outcome_of(url);
        if (url && !row.contains("failure"))
            for (const auto& [name, value] : attributes_of(*url)) {
                EXPECT_EQ(value, row.at(name).get<std::string>()) << name;
            }
    }
    EXPECT_GT(tried, 0);
}

} // namespace
} // namespace qwk::test
