#pragma once

#include "base/result.h"
#include "base/semver.h"
#include "platform/file.h"
#include "platform/http.h"
#include "updater/release.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qwk {

/// The program that is to be updated.
struct RunningProgram {
    std::string name;
    Version version;
    /// What the installer is to start it with again.
    std::vector<std::string> arguments;
};

/// A release that is newer than the running program.
struct Update {
    Version version;
    std::optional<std::string> notes;
    std::optional<std::chrono::sys_seconds> pub_date;
    Download download;
};

struct DownloadProgress {
    platform::ChunkListener on_chunk = [](std::size_t, std::optional<std::uint64_t>) {};
    std::function<void()> on_end = [] {};
};

/// Both operations block their thread while they wait for the network.
class Updater {
public:
    class Builder;

    /// Asks the endpoints in turn, until one of them has an answer.
    Result<std::optional<Update>> check() const;

    /// Ends the process once the installer has started. A failure leaves nothing behind.
    Result<> download_and_install(const Update& update, const DownloadProgress& progress) const;

private:
    explicit Updater(RunningProgram program) : program_(std::move(program)) {}

    Result<std::optional<Release>> fetch_release() const;
    Result<> start_installer(ByteView package, const Version& version, const Path& folder) const;

    RunningProgram program_;
    std::string pubkey_;
    std::vector<Url> endpoints_;
};

class Updater::Builder {
public:
    explicit Builder(RunningProgram program) : updater_(std::move(program)) {}

    /// A minisign public-key file in Base64.
    void set_pubkey(std::string pubkey) { updater_.pubkey_ = std::move(pubkey); }
    Result<> set_endpoints(std::vector<Url> endpoints);

    Result<Updater> build() const;

private:
    Updater updater_;
};

} // namespace qwk
