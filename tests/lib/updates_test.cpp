/*
 * Checks how the configured key and endpoint list become either parsed URLs or no settings at all.
 * The tests go through one helper that flattens the result into a string, so order, normalisation
 * and refusal show in a single comparison.
 */
#include "lib/updates.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

/// The endpoints, each followed by a space.
std::string settings_of(const std::string& pubkey, const std::vector<std::string>& endpoints) {
    const auto urls = updater_settings({.updater = {pubkey, endpoints}});
    if (!urls)
        return "not configured";
    std::string text;
    for (const Url& url : *urls)
        text += url.text() + " ";
    return text;
}

TEST(UpdaterSettings, KeepTheEndpointsInOrder) {
    // Braces are percent-encoded in a path but kept in a query, so the same placeholder comes out
    // in two forms.
    EXPECT_EQ(settings_of(" key\n", {"\u00A0HTTPS://b.example.com/{{arch}} ", "https://a.test?{{arch}}"}),
              "https://b.example.com/%7B%7Barch%7D%7D https://a.test/?{{arch}} ");
}

TEST(UpdaterSettings, NeedARealKey) {
    for (const char* pubkey : {"", " \u3000\t", "a PlaceHolder", "REPLACE_ME", "Your-Pubkey-here", "<pubkey>"})
        EXPECT_EQ(settings_of(pubkey, {"https://a.test/"}), "not configured") << pubkey;
}

TEST(UpdaterSettings, NeedEveryEndpointToBeUsable) {
    EXPECT_EQ(settings_of("key", {}), "not configured");
    // The bad endpoint follows a good one: a single unusable entry voids the whole list.
    for (const char* endpoint : {"http://a.test/", "https://", "a.test", "https://updates.EXAMPLE/latest.json"})
        EXPECT_EQ(settings_of("key", {"https://a.test/", endpoint}), "not configured") << endpoint;
}

} // namespace
} // namespace qwk::test
