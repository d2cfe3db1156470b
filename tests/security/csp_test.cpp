#include "security/csp.h"

#include <gtest/gtest.h>

namespace qwk::test {
namespace {

using Hosts = std::vector<std::string>;

TEST(BuildCsp, OpensOnlyConnectionsImagesAndMediaToTheHosts) {
    EXPECT_EQ(build_csp(Hosts{"cdn"}),
              "default-src 'self' http://qwkasset.localhost qwkasset:; "
              "script-src 'self' http://qwkasset.localhost qwkasset: 'wasm-unsafe-eval'; "
              "worker-src 'self' http://qwkasset.localhost qwkasset: blob:; "
              "style-src 'self' http://qwkasset.localhost qwkasset: 'unsafe-inline'; "
              "font-src 'self' http://qwkasset.localhost qwkasset: data:; "
              "img-src 'self' http://qwkasset.localhost qwkasset: data: blob: https://cdn; "
              "media-src 'self' http://qwkasset.localhost qwkasset: data: blob: https://cdn; "
              "connect-src 'self' http://qwkasset.localhost qwkasset: ipc: http://ipc.localhost data: blob: "
              "https://cdn wss://cdn; "
              "object-src 'none'; base-uri 'self'; form-action 'self'; frame-ancestors 'none'");
    EXPECT_EQ(build_csp({}).size(), 622);
}

TEST(BuildCsp, NormalisesHostsAndDropsAnythingElse) {
    const std::pair<Hosts, std::string> cases[] = {
        {{" Cdn:8443/ ", "wss://live:9000"}, " https://cdn:8443 wss://cdn:8443 wss://live:9000"},
        {{"HTTPS://*.A-1//"}, " https://*.a-1"},
        {{"https://cdn", "cdn"}, " https://cdn wss://cdn"},
        {{"cdn", "https://cdn"}, " https://cdn wss://cdn https://cdn"},
        {{"http://old", "https://wss://a", "/", "https://cdn/x", "x_y", "é.example", "a,b"}, ""},
    };
    for (const auto& [hosts, sources] : cases)
        EXPECT_TRUE(build_csp(hosts).contains("ipc.localhost data: blob:" + sources + ";")) << build_csp(hosts);
}

} // namespace
} // namespace qwk::test
