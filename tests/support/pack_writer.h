#pragma once

#include "assets/pak_format.h"
#include "config/runtime_config.h"
#include "platform/file.h"

#include <optional>
#include <string>
#include <vector>

namespace qwk::test {

struct PackedFile {
    std::string name;
    std::string content;
    /// By default, the type that a loose file of that name would have.
    std::optional<std::string> mime;
};

struct PackOptions {
    /// More than one makes numbered part files. Each after the first needs a file to hold.
    std::uint32_t parts = 1;
    /// Under a new random key.
    bool encrypted = false;
};

/// Seals the files into a folder that holds no pack yet, and gives the configuration that opens it.
PackConfig write_pack(const Path& folder, const std::vector<PackedFile>& files, const PackOptions& options = {});

/// The value of "pack" in `qwk.config.json`.
std::string pack_config_json(const PackConfig& config);

/// The start of a pack: the header and this text as its manifest, whatever it says.
std::string seal_manifest(std::string_view manifest, const Aes256Gcm::Key& key = built_in_pack_key());

} // namespace qwk::test
