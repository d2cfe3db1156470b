/*
 * Turns an error into one line of text, with the detail added for the kinds that carry one.
 * Rejected and unknown names are passed through `quote`.
 */
#include "assets/pak_error.h"

#include "base/quote.h"

namespace qwk {

std::string format_pak_error(const PakError& error) {
    using enum PakError::Kind;
    switch (error.kind) {
    case Io: return "qwk.pak I/O error: " + error.detail;
    case BadMagic: return "qwk.pak: bad magic";
    case UnsupportedVersion: return "qwk.pak: unsupported version " + error.detail;
    case AuthFailed: return "qwk.pak: authentication failed (wrong key or tampered data)";
    case BadManifest: return "qwk.pak: bad manifest: " + error.detail;
    case RejectedPath: return "qwk.pak: rejected path " + quote(error.detail);
    case NoEntry: return "qwk.pak: no entry " + quote(error.detail);
    case Corrupt: return "qwk.pak: corrupt: " + error.detail;
    }
    // Each kind returns above. A new one needs its own case, since reaching this line is undefined
    // behaviour.
    std::unreachable();
}

} // namespace qwk
