/*
 * Carries an update from the first request to the running installer. Updater::check asks the
 * endpoints in order, compares versions and picks a download. download_and_install fetches that
 * package into memory, verifies it, and only then writes it to a temporary folder and starts the
 * installer. The builder fills in an Updater of its own and build returns a copy, so one builder
 * can serve several times.
 */
#include "updater/updater.h"

#include "platform/folders.h"
#include "platform/launcher.h"
#include "platform/process.h"
#include "platform/random.h"
#include "updater/installer.h"
#include "updater/package.h"
#include "window_shell/packaging_mark.h"

#include <algorithm>

namespace qwk {
namespace {

using platform::HttpAnswer;

constexpr unsigned NO_CONTENT = 204;

/// A release is not signed, and is fetched without the player's asking.
constexpr std::size_t MAX_RELEASE_BYTES = 16 * 1024 * 1024;

bool is_success(unsigned status) {
    return status >= 200 && status <= 299;
}

Result<std::unique_ptr<HttpAnswer>> get(const Url& url, const char* media_type) {
    return platform::http_get(url.text(), {{"Accept", media_type}, {"User-Agent", "quenwick-updater/" QWK_VERSION}});
}

Result<SharedBytes> download(const Url& url, const DownloadProgress& progress) {
    const auto answer = TRY(get(url, "application/octet-stream"));
    // Checked before the body is read, so an error page is neither taken for a package nor
    // reported as progress.
    if (const unsigned status = answer->status(); !is_success(status))
        return fail("`Download request failed with status: {} {}`", status,
                    reason_phrase(status).value_or("<unknown status code>"));
    SharedBytes package = TRY(answer->read_body(progress.on_chunk));
    // Reached only when the whole body has arrived; a failed download does not call on_end.
    progress.on_end();
    return package;
}

Result<Path> create_temporary_folder() {
    // The random token gives each run a folder of its own, since unpack_installer expects an empty
    // one.
    Path folder = TRY(platform::known_folder(platform::KnownFolder::temp)) / ("qwk-update-" + platform::random_token());
    TRY(platform::create_folders(folder));
    return folder;
}

} // namespace

Result<> Updater::Builder::set_endpoints(std::vector<Url> endpoints) {
    // One endpoint without https refuses the whole list and leaves the earlier endpoints in place.
    // An empty list passes here and is refused by build.
    if (std::ranges::any_of(endpoints, [](const Url& endpoint) { return endpoint.scheme() != "https"; }))
        return fail("The configured updater endpoint must use a secure protocol like `https`.");
    updater_.endpoints_ = std::move(endpoints);
    return {};
}

Result<Updater> Updater::Builder::build() const {
    if (updater_.endpoints_.empty())
        return fail("Updater does not have any endpoints set.");
    if (!TRY(platform::executable_path()).has_parent_path())
        return fail("Failed to determine updater package extract path.");
    return updater_;
}

/// Nothing if an endpoint says that there is no update.
Result<std::optional<Release>> Updater::fetch_release() const {
    // Reported unless an endpoint leaves a more precise reason. An HTTP error status leaves none.
    std::string last_error = "Could not fetch a valid release JSON from the remote";
    // A failed request, an error status, an oversized answer or an invalid release moves on to the
    // next endpoint. Any other failure ends the check, and so does the first valid release.
    for (const Url& endpoint : endpoints_) {
        const Url address = TRY(request_address(endpoint, program_.version, packaging_mark()));
        const auto answer = get(address, "application/json");
        if (!answer) {
            last_error = answer.error();
            continue;
        }
        // This answer is final: the remaining endpoints are not asked.
        if ((*answer)->status() == NO_CONTENT)
            return std::nullopt;
        if (!is_success((*answer)->status()))
            continue;

        // The extra byte tells a body that is too large from one of exactly MAX_RELEASE_BYTES,
        // which is still accepted.
        const SharedBytes body = TRY((*answer)->read_body(DownloadProgress().on_chunk, MAX_RELEASE_BYTES + 1));
        if (body.size() > MAX_RELEASE_BYTES) {
            last_error = fmt::format("the answer is larger than {} bytes", MAX_RELEASE_BYTES);
            continue;
        }
        if (const auto syntax = check_json_syntax(text_of(body.view())); !syntax)
            return fail("the answer is not JSON: {}", syntax.error());
        auto release = parse_release(text_of(body.view()));
        if (release)
            return *std::move(release);
        last_error = release.error();
    }
    return fail(last_error);
}

Result<std::optional<Update>> Updater::check() const {
    const std::optional<Release> release = TRY(fetch_release());
    // With 1.4.0 running, both 1.4.0 and 1.3.9 give nothing. A release without a package for this
    // platform is thus an error only if it is newer.
    if (!release || release->version <= program_.version)
        return std::nullopt;
    Download download = TRY(select_download(*release, packaging_mark()));
    return Update{release->version, release->notes, release->pub_date, std::move(download)};
}

Result<> Updater::start_installer(ByteView package, const Version& version, const Path& folder) const {
    const Path installer = TRY(unpack_installer(package, folder, program_.name, version));
    const auto command = installer_command(installer, program_.arguments, platform::environment_value("SYSTEMROOT"));
    return launch_outcome(platform::launch(command.program, command.parameters));
}

Result<> Updater::download_and_install(const Update& update, const DownloadProgress& progress) const {
    const SharedBytes package = TRY(download(update.download.url, progress));
    // Nothing is written to disk before this succeeds, and the bytes unpacked below are the same
    // ones in memory that were verified here.
    TRY(verify_package(package.view(), pubkey_, update.download.signature, update.version));

    const Path folder = TRY(create_temporary_folder());
    auto started = start_installer(package.view(), update.version, folder);
    // The installer cannot replace the program's files while it runs.
    if (started)
        platform::exit_process(0);
    std::error_code ignored;
    // Cleans up after a failed start. An error in doing so is ignored, so that the caller gets the
    // reason why the installer did not start.
    std::filesystem::remove_all(folder, ignored);
    return started;
}

} // namespace qwk
