#pragma once

#include "base/result.h"
#include "base/semver.h"
#include "url/url.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qwk {

/// Where a package is, and what proves it genuine.
struct Download {
    Url url;
    std::string signature;
};

using DownloadsByPlatform = std::map<std::string, Download>;

/// What an update endpoint offers.
struct Release {
    Version version;
    std::optional<std::string> notes;
    std::optional<std::chrono::sys_seconds> pub_date;
    std::variant<Download, DownloadsByPlatform> downloads;
};

/// The endpoint with its placeholders filled in. `mark` is the program's packaging mark, here and below.
Result<Url> request_address(const Url& endpoint, const Version& current, std::optional<std::string_view> mark);

/// Whether the text is JSON at all, whatever it holds.
Result<> check_json_syntax(std::string_view text);

Result<Release> parse_release(std::string_view json);

Result<Download> select_download(const Release& release, std::optional<std::string_view> mark);

} // namespace qwk
