/*
 * Answers a request for an asset. It works out once how the answer should look, settles the
 * method, maps the path to a name, and looks for that name in the pack and then among the loose
 * files. A pack entry therefore hides a loose file of the same name. Read errors go to the console
 * in detail, while the client gets a short fixed message.
 */
#include "assets/server.h"

#include "assets/mime.h"
#include "assets/request_path.h"
#include "assets/responses.h"
#include "base/json.h"
#include "platform/console.h"
#include "security/origins.h"

namespace qwk {
namespace {

using platform::File;

constexpr std::string_view MANIFEST_PATH = "/__qwk__/manifest.json";
constexpr std::uint64_t WHOLE_READ_LIMIT = 1024 * 1024 * 1024;

/// How a request wants its answer, whatever it asks for.
struct Terms {
    HeaderPolicy policy;
    bool is_head;
    std::optional<std::string_view> range;
};

// The terms hold views, so the request and `csp` must outlive them.
Terms terms_of(const Request& request, std::string_view csp) {
    const auto origin = find_header(request.headers, "origin");
    const auto range = find_header(request.headers, "range");
    // A foreign origin is not refused here; its answer just lacks the headers that would let it be
    // read across origins. A range that is not valid header text counts as absent, which yields
    // the whole resource.
    return {
        .policy = {csp, origin && is_internal_origin(*origin) ? origin : std::nullopt},
        .is_head = request.method == "HEAD",
        .range = range && is_header_text(*range) ? range : std::nullopt,
    };
}

Response serve_entry_list(const Pak* pak, const Terms& terms) {
    // Without a pack the list is empty, not an error. A range is ignored here.
    const SharedBytes list(pak ? Json(list_entries(*pak)).text() : "[]");
    return asset_response(terms.policy, terms.is_head, {"application/json", list, list.size(), Whole{}});
}

Result<Response, PakError> serve_entry(const Pak& pak, const std::string& name, const Terms& terms) {
    // The whole entry is read even for a small range, since GCM can authenticate it only as a
    // whole.
    const SharedBytes plaintext = TRY(read_entry(pak, name));
    const RangeOutcome range = parse_range_header(terms.range, plaintext.size());
    if (std::holds_alternative<NotSatisfiable>(range))
        return range_not_satisfiable_response(terms.policy, plaintext.size());

    // `at` cannot throw: `read_entry` has just found this name in the same table.
    const std::string& mime = pak.entries.at(name).mime;
    // The type comes from the manifest and goes into a header, so the rule that `Asset` sets is
    // enforced here.
    if (!is_header_text(mime))
        return fail(PakError::bad_manifest("bad mime for {}", name));
    const Span* const span = std::get_if<Span>(&range);
    const SharedBytes body = span ? plaintext.slice(span->start, span->length()) : plaintext;
    return asset_response(terms.policy, terms.is_head, {mime, body, plaintext.size(), range});
}

/// A safe name can still lead out of the folder through a link, so it is the resolved path that is judged.
std::optional<Path> find_loose_file(const Path& app_root, std::string_view name) {
    auto path = platform::canonical_path(app_root / platform::path_from_text(name));
    // A folder is no regular file, so its name ends up as not found, not as a read error.
    if (!path || !platform::lies_inside(*path, app_root) || platform::file_kind(*path) != platform::FileKind::regular)
        return std::nullopt;
    return *std::move(path);
}

Result<SharedBytes> read_range(const File& file, std::uint64_t size, const RangeOutcome& range) {
    // Only the span is read, so the limit on whole reads does not apply to it.
    if (const Span* span = std::get_if<Span>(&range))
        return SharedBytes(TRY(file.read_at(span->start, span->length())));
    // The file may have grown or shrunk since it was measured.
    if (size <= WHOLE_READ_LIMIT)
        if (auto whole = file.read_to_end(WHOLE_READ_LIMIT + 1); !whole || whole->size() <= WHOLE_READ_LIMIT)
            return whole;
    // Reading one byte more than the limit tells a file of exactly 1 GiB, which is served, from
    // one that has grown past it. A failed read has already returned its own error.
    return fail("file too large for a full read; use Range requests");
}

Result<Response> serve_loose_file(const Path& path, std::string_view name, const Terms& terms) {
    const File file = TRY(File::open(path));
    const std::uint64_t size = TRY(file.size());
    const RangeOutcome range = parse_range_header(terms.range, size);
    if (std::holds_alternative<NotSatisfiable>(range))
        return range_not_satisfiable_response(terms.policy, file.size().value_or(0));

    const SharedBytes body = TRY(read_range(file, size, range));
    // The content length comes from the body, so it stays right if the file has changed size;
    // `size` only appears in the content range.
    return asset_response(terms.policy, terms.is_head, {mime_for_extension(name), body, size, range});
}

Response serve_name(const Shell& shell, const std::string& name, const Terms& terms) {
    // Logs the error's text with the name and sends only `message` to the client.
    const auto or_report = [&](Result<Response> response, std::string_view message) {
        if (response)
            return *std::move(response);
        platform::print_line(platform::Stream::error, fmt::format("[qwkasset] {}: {}", name, response.error()));
        return text_error_response(terms.policy, 500, message);
    };
    // Once the pack lists the name, a failed read ends in status 500; there is no second try among
    // the loose files.
    if (shell.pak && shell.pak->entries.contains(name))
        return or_report(or_error_text(serve_entry(*shell.pak, name, terms)), "asset read failed");
    if (const auto path = shell.app_root ? find_loose_file(*shell.app_root, name) : std::nullopt)
        return or_report(serve_loose_file(*path, name, terms), "file read failed");
    // The name might belong to the pack that could not be opened, so the answer is 503 and not
    // 404. Loose files are still served in that state.
    if (shell.pak_error)
        return text_error_response(terms.policy, 503, "asset pack unavailable");
    return text_error_response(terms.policy, 404, "not found");
}

} // namespace

Response answer_asset_request(const Shell& shell, const Request& request) {
    const Terms terms = terms_of(request, shell.csp);
    // Comes before the path is looked at, so a preflight succeeds even for a name that does not
    // exist.
    if (request.method == "OPTIONS")
        return options_response(terms.policy);
    if (request.method != "GET" && !terms.is_head)
        return text_error_response(terms.policy, 405, "method not allowed");

    const std::string_view path = path_of_uri(request.uri);
    // Compared before decoding, so an escaped spelling of this path is treated as an ordinary
    // name.
    if (path == MANIFEST_PATH)
        return serve_entry_list(shell.pak.get(), terms);
    const auto name = map_request_path(path, shell.entry);
    if (!name)
        return text_error_response(terms.policy, 400, "bad path");
    return serve_name(shell, *name, terms);
}

} // namespace qwk
