#pragma once

#include "base/result.h"
#include "platform/file.h"

namespace qwk::platform {

enum class KnownFolder {
    audio,
    cache,
    config,
    data,
    desktop,
    document,
    download,
    home,
    local_data,
    picture,
    shared,
    temp,
    templates,
    video,
};

/// Where the system keeps that folder for the current user.
Result<Path> known_folder(KnownFolder folder);

} // namespace qwk::platform
