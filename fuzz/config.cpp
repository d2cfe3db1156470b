/*
 * Parses arbitrary text as a config and asserts that errors name the config file and that a
 * version which parses is written back unchanged.
 */
#include "base/bytes.h"
#include "base/semver.h"
#include "config/parse.h"

#include <cassert>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto config = qwk::parse_config(qwk::text_of({data, size}));
    if (!config)
        assert(config.error().starts_with("qwk.config.json: "));
    else if (const auto version = qwk::Version::parse(config->version))
        assert(version->text() == config->version);
    return 0;
}
