#pragma once

#include "platform/file.h"
#include "support/results.h"

#include <string>

namespace qwk::test {

/// The content of a file that `make-packages` has made.
inline std::string made(const std::string& name) {
    return std::string(
        text_of(must(platform::read_file(platform::path_from_text(QWK_UPDATE_PACKAGES "/" + name))).view()));
}

} // namespace qwk::test
