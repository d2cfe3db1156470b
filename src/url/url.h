#pragma once

#include "base/result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qwk {

/// An absolute URL by the URL Standard. Every component is ASCII, as it stands in the
/// serialisation, and comes without the marks that set it apart there.
class Url {
public:
    /// There is no base, so a relative URL is an error. Ill-formed UTF-8 is read as U+FFFD.
    static Result<Url> parse(std::string_view text);

    /// The serialisation.
    std::string text() const;
    /// The serialisation up to the path: the scheme and whatever there is of user information, host and port.
    std::string before_path() const;

    const std::string& scheme() const { return scheme_; }
    /// An empty user name or password is the same as none.
    const std::string& username() const { return username_; }
    const std::string& password() const { return password_; }
    /// An IPv6 address has its brackets.
    const std::optional<std::string>& host() const { return host_; }
    /// Never the scheme's default port.
    std::optional<std::uint16_t> port() const { return port_; }
    const std::string& path() const { return path_; }
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

    bool has_credentials() const { return !username_.empty() || !password_.empty(); }

    /// The URL as it may be shown or logged, with "***" in place of a password.
    Url with_password_hidden() const;

    bool operator==(const Url&) const = default;

private:
    Url() = default;

    // Each reads what stands between the scheme and the query, for one kind of scheme.
    Result<> read_file_location(std::string_view text);
    Result<> read_special_location(std::string_view text);
    Result<> read_other_location(std::string_view text);

    Result<> read_authority(std::string_view text);
    void read_credentials(std::string_view text);
    Result<> read_port(std::string_view digits);

    std::string scheme_;
    std::string username_;
    std::string password_;
    std::optional<std::string> host_;
    std::optional<std::uint16_t> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

} // namespace qwk
