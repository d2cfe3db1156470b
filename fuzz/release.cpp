/*
 * Gives syntactically valid JSON to parse_release and asserts that an accepted version survives
 * being written and parsed again, and that naming a packaging never loses a download.
 */
#include "updater/release.h"
#include "base/bytes.h"

#include <cassert>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = qwk::text_of({data, size});
    if (!qwk::check_json_syntax(text))
        return 0;
    if (const auto release = qwk::parse_release(text)) {
        assert(qwk::Version::parse(release->version.text()).value() == release->version);
        // A packaging mark only ever adds a key to try.
        assert(qwk::select_download(*release, "msi") || !qwk::select_download(*release, std::nullopt));
    }
    return 0;
}
