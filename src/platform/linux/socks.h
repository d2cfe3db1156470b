#pragma once

#include "base/result.h"

#include <gio/gio.h>

#include <string>
#include <vector>

namespace qwk::platform {

/// Who may connect, and to where.
struct SocksPolicy {
    /// Serves as the password; the user name is not looked at.
    std::string secret;
    /// Each of the form "http://host", and so on port 80.
    std::vector<std::string> origins;
};

/// Plays the server's side of a SOCKS 5 handshake with a password (RFC 1928, RFC 1929), and blocks meanwhile.
/// Gives the origin to which the client then speaks on this stream.
Result<std::string> accept_socks_client(GIOStream* client, const SocksPolicy& policy);

} // namespace qwk::platform
