/*
 * Asserts that an accepted URL, written out and parsed again, equals the first.
 */
#include "url/url.h"
#include "base/bytes.h"

#include <cassert>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto url = qwk::Url::parse(qwk::text_of({data, size})))
        assert(qwk::Url::parse(url->text()).value() == *url);
    return 0;
}
