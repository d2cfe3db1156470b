#pragma once

#include "base/bytes.h"
#include "base/result.h"

#include <string>
#include <string_view>

namespace qwk {

/// Checks a message against the texts of a minisign public-key file and signature file, in the prehashed or the legacy
/// form. Gives the signature's trusted comment, which has been checked as well.
Result<std::string> verify_minisign(ByteView message, std::string_view key_file, std::string_view signature_file);

} // namespace qwk
