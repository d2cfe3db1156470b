/*
 * Prepares the request for a release and reads the answer. request_address fills in an endpoint's
 * placeholders, parse_release turns the JSON into a Release, and select_download picks the package
 * for this platform. A release has one of two shapes, a single download or a map by platform, and
 * the variant in Release keeps them apart. The JSON readers are nested: read_release uses
 * read_platforms, which uses read_download for each entry.
 */
#include "updater/release.h"

#include "base/json_record.h"
#include "base/quote.h"
#include "base/text.h"
#include "base/utf8.h"
#include "updater/date_time.h"

namespace qwk {
namespace {

// Also on the development host, which asks for what the product would.
constexpr std::string_view TARGET = "windows";
constexpr std::string_view ARCHITECTURE = "x86_64";

Result<Version> parse_release_version(std::string_view text) {
    return Version::parse(strip_leading(text, 'v'));
}

/// Reads a string and parses it.
template <auto parse>
auto read_parsed(JsonReader& reader) -> decltype(parse("")) {
    // `parse` sees only this local text, so what it returns must not point into it.
    const std::string text = TRY(reader.read_string());
    auto value = parse(text);
    if (!value)
        return reader.error(fmt::format("invalid value {}: {}", quote(text), value.error()));
    return value;
}

constexpr auto read_optional_text = read_nullable<json::string>;

/// A record, but not in the form of an array.
Result<> read_object(JsonReader& reader, std::string_view type, std::initializer_list<JsonField> fields) {
    // read_record would take an array as well, hence the look ahead. For anything but an object,
    // begin_object supplies the error.
    if (TRY(reader.peek()) != JsonReader::Kind::object)
        return reader.begin_object(type);
    return read_record(reader, type, fields);
}

Result<Download> read_download(JsonReader& reader) {
    // Empty until the field is read. The field is required, so once read_record has succeeded the
    // dereference below is valid.
    std::optional<Url> url;
    std::string signature;
    TRY(read_object(reader, "a platform's download",
                    {
                        required_field<read_parsed<Url::parse>>("url", url),
                        required_field<json::string>("signature", signature),
                    }));
    return Download{*std::move(url), std::move(signature)};
}

Result<DownloadsByPlatform> read_platforms(JsonReader& reader) {
    DownloadsByPlatform platforms;
    TRY(reader.begin_object("a map"));
    while (const auto key = TRY(reader.next_key())) {
        // Checked before emplace, which would silently keep the first of two equal keys. A
        // duplicate or malformed entry fails the whole release, even if it is for a platform that
        // this program does not use.
        if (platforms.contains(*key))
            return reader.error(fmt::format("duplicate platform {}", quote(*key)));
        TRY(reader.read_colon());
        platforms.emplace(*key, TRY(read_download(reader)));
    }
    return platforms;
}

Result<Release> read_release(JsonReader& reader) {
    // The empty map only gives the variant a value to start with. Every path that succeeds
    // replaces it.
    Release release{.downloads = DownloadsByPlatform()};
    std::optional<DownloadsByPlatform> platforms;
    std::optional<Url> url;
    std::optional<std::string> signature;
    TRY(read_object(reader, "a release",
                    {
                        required_field<read_parsed<parse_release_version>>("version", release.version),
                        optional_field<read_optional_text>("notes", release.notes),
                        optional_field<read_nullable<read_parsed<parse_date_time>>>("pub_date", release.pub_date),
                        optional_field<read_nullable<read_platforms>>("platforms", platforms),
                        optional_field<read_nullable<read_parsed<Url::parse>>>("url", url),
                        optional_field<read_optional_text>("signature", signature),
                    }));

    // A platform map wins if the answer also has a url and signature, even when the map is empty;
    // select_download then fails. Without a map both fields are needed, and the error names the
    // missing one, or `url` if both are missing.
    if (platforms)
        release.downloads = *std::move(platforms);
    else if (url && signature)
        release.downloads = Download{*std::move(url), *std::move(signature)};
    else
        return fail("the `{}` field was not set on the updater response", url ? "signature" : "url");
    return release;
}

/// The more specific one first.
std::vector<std::string> platform_keys(std::optional<std::string_view> mark) {
    const std::string any_installer = fmt::format("{}-{}", TARGET, ARCHITECTURE);
    if (!mark)
        return {any_installer};
    // A mark of "msi" gives "windows-x86_64-msi" and then "windows-x86_64".
    return {fmt::format("{}-{}", any_installer, *mark), any_installer};
}

} // namespace

Result<Url> request_address(const Url& endpoint, const Version& current, std::optional<std::string_view> mark) {
    // Of all that a version can hold, only the plus sign needs an escape.
    const std::string version = replace_all(current.text(), "+", "%2B");
    // The pairs hold views, so `version` must outlive them. A bare plus in a query is commonly
    // read as a space, so 1.2.0+5 is sent as 1.2.0%2B5.
    const std::pair<std::string_view, std::string_view> values[] = {
        {"current_version", version},
        {"target", TARGET},
        {"arch", ARCHITECTURE},
        {"bundle_type", mark.value_or("unknown")},
    };

    // The URL parser has escaped the braces in the path, and left those in the query.
    std::string address = endpoint.text();
    // In a path, "{{arch}}" has become "%7B%7Barch%7D%7D" by now, and turns into "x86_64" here.
    for (const auto& [name, value] : values)
        address = replace_all(address, "%7B%7B" + std::string(name) + "%7D%7D", value);
    for (const auto& [name, value] : values)
        address = replace_all(address, "{{" + std::string(name) + "}}", value);
    return Url::parse(address);
}

// Kept apart from parse_release because Updater::fetch_release treats the failures differently:
// text that is not JSON ends the check, while JSON that is no valid release lets it go on to the
// next endpoint.
Result<> check_json_syntax(std::string_view text) {
    if (!is_valid_utf8(text))
        return fail("invalid UTF-8");
    JsonReader reader(text);
    TRY(reader.skip_value());
    return reader.finish();
}

Result<Release> parse_release(std::string_view json) {
    return read_document<read_release>(json);
}

Result<Download> select_download(const Release& release, std::optional<std::string_view> mark) {
    // A single download is taken as it is, without regard to platform or mark.
    if (const auto* only = std::get_if<Download>(&release.downloads))
        return *only;

    const auto& platforms = std::get<DownloadsByPlatform>(release.downloads);
    std::string tried;
    for (const std::string& key : platform_keys(mark)) {
        if (const auto found = platforms.find(key); found != platforms.end())
            return found->second;
        tried += (tried.empty() ? "" : ", ") + quote(key);
    }
    return fail("None of the fallback platforms `[{}]` were found in the response `platforms` object", tried);
}

} // namespace qwk
