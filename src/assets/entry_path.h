#pragma once

#include "assets/pak_error.h"
#include "base/result.h"

#include <string>
#include <string_view>

namespace qwk {

/// The one gate between a name from outside and the pack or the disk: accepts it unchanged, or says `RejectedPath`.
Result<std::string, PakError> validate_entry_path(std::string_view name);

} // namespace qwk
