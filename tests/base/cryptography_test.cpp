/*
 * Checks Base64 decoding against a small table, and Ed25519 verification against the Wycheproof
 * vectors, which are read from disk.
 */
#include "base/base64.h"
#include "base/ed25519.h"
#include "base/text.h"
#include "platform/file.h"
#include "support/results.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qwk::test {
namespace {

TEST(Base64, DecodesOnlyTheCanonicalForm) {
    // The second column is the decoded bytes or the error message, since both become text before
    // the comparison. `Zh==` fails because `h` is 100001 in binary and just its top two bits
    // belong to the byte; the low four must be zero, as in `Zg==`.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v+/8=", "foo\xFB\xFF"},
        {"Zg", "Invalid padding"},
        {"Zg=", "Invalid padding"},
        {"Zm9v====", "Invalid padding"},
        {"Zm9vY", "Invalid input length: 5"},
        {"Zh==", "Invalid trailing bits"},
        {"Zg==Zg==", "Invalid byte 0x3d at offset 2"},
        {"Zm9v\n", "Invalid byte 0x0a at offset 4"},
        {"Zm-_", "Invalid byte 0x2d at offset 2"},
    };
    for (const auto& [text, expected] : cases) {
        const auto bytes = decode_base64(text);
        EXPECT_EQ(bytes ? std::string(text_of(*bytes)) : bytes.error(), expected) << text;
    }
}

Bytes from_hex(const nlohmann::json& value) {
    const auto digits = value.get<std::string>();
    Bytes bytes;
    // An empty string never enters the loop and gives no bytes.
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(decode_hex<1>(digits.substr(i, 2)).value()[0]);
    return bytes;
}

TEST(Ed25519, AgreesWithWycheproof) {
    // The macro has to be a string literal even when unset, because it is joined to the file name
    // at compile time.
    if (std::string_view(QWK_CONFORMANCE_DATA).empty())
        GTEST_SKIP() << "QWK_CONFORMANCE_DATA is not set";
    const Buffer file = must(platform::read_file(platform::path_from_text(QWK_CONFORMANCE_DATA "/ed25519_test.json")));
    const auto vectors = nlohmann::json::parse(text_of(file.view()));

    int tried = 0;
    for (const auto& group : vectors.at("testGroups")) {
        const Bytes key = from_hex(group.at("publicKey").at("pk"));
        for (const auto& row : group.at("tests")) {
            ++tried;
            // Any result other than `valid` must be refused.
            EXPECT_EQ(verify_ed25519(key, from_hex(row.at("msg")), from_hex(row.at("sig"))),
                      row.at("result") == "valid")
                << row.dump();
        }
    }
    // Without this count the test would also pass if the loops met no rows.
    EXPECT_EQ(tried, vectors.at("numberOfTests").get<int>());
}

} // namespace
} // namespace qwk::test
