#include "updater/minisign.h"

#include <cassert>

/// The input is a public-key file, a zero byte and a signature file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = qwk::text_of({data, size});
    const std::string_view key = text.substr(0, text.find('\0'));
    const std::string_view signature = text.substr(std::min(key.size() + 1, size));
    const auto comment = qwk::verify_minisign(qwk::bytes_of("package\n"), key, signature);
    assert(!comment || signature.contains("\ntrusted comment: " + *comment));
    return 0;
}
