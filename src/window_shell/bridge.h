#pragma once

#include "base/json.h"
#include "base/result.h"
#include "window_shell/arguments.h"

#include <string>
#include <string_view>

// The wire format of the message bridge. The page's half is bridge.js.
//
// A page sends `["<id>","<command>"]`, a line feed and the arguments as JSON; with raw bytes for arguments, nothing
// follows the line feed. A function among the arguments travels as an id as well. The shell replies by evaluating a
// script that names the id. Ids are random per document, so a reply that a navigation overtakes finds no taker.

namespace qwk {

/// Room for the pixels of the largest image.
inline constexpr std::size_t MAX_ARGUMENTS_BYTES = 80 * 1024 * 1024;
inline constexpr std::size_t MAX_ARGUMENTS_DEPTH = 128;

struct BridgeMessage {
    std::string id;
    std::string command;
    /// A view into the message, not checked yet.
    std::string_view payload;

    /// Refuses arguments that are malformed, huge or nested too deeply.
    Result<Arguments> arguments() const;
};

/// A message that fails here cannot even be answered.
Result<BridgeMessage> parse_bridge_message(std::string_view message);

/// Defines `window.__qwkBridge`.
std::string bridge_script();

/// Settles the promise of a call.
std::string answer_script(std::string_view id, const Result<Json>& answer);

/// Calls a function that the page passed as an argument, or lets the page drop it.
std::string callback_script(std::string_view id, const Json& value);
std::string release_script(std::string_view id);

} // namespace qwk
