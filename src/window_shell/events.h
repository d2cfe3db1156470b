#pragma once

#include "base/json.h"
#include "base/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace qwk {

struct Event {
    enum class Source { application, page };

    std::string name;
    Json payload;
    Source source = Source::application;
    /// The label of the one window that gets the event; without it, all do.
    std::optional<std::string> target;
};

Result<> validate_event_name(std::string_view name);

} // namespace qwk
