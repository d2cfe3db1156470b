#pragma once

#include "assets/shell.h"
#include "base/http_message.h"

namespace qwk {

/// Answers from the pack, or from the folder of loose files for names that the pack lacks. Waits for the disk, and
/// reports a failed read on standard error.
Response answer_asset_request(const Shell& shell, const Request& request);

} // namespace qwk
