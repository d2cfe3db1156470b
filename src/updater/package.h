#pragma once

#include "base/bytes.h"
#include "base/result.h"
#include "base/semver.h"
#include "platform/file.h"

#include <string_view>

namespace qwk {

/// Checks that the package was signed with the key, and not for another version than the announced one. Key and
/// signature are minisign's files in Base64.
Result<> verify_package(ByteView package, std::string_view pubkey, std::string_view signature,
                        const Version& announced);

/// Writes the package, or what it holds if it is an archive, into an empty folder. Gives the path of the installer,
/// which ends in ".exe" or ".msi".
Result<Path> unpack_installer(ByteView package, const Path& folder, std::string_view app_name, const Version& version);

} // namespace qwk
