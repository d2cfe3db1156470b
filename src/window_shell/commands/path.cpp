#include "window_shell/commands/commands.h"

#include "base/quote.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "window_shell/path_rules.h"

#include <algorithm>
#include <array>

namespace qwk {
namespace {

using platform::KnownFolder;
using platform::path_to_text;

constexpr PathRules RULES(platform::PATH_STYLE);

struct NamedFolder {
    std::string_view name;
    KnownFolder folder;
};

constexpr NamedFolder FOLDERS[] = {
    {"audio", KnownFolder::audio},         {"cache", KnownFolder::cache},     {"config", KnownFolder::config},
    {"data", KnownFolder::data},           {"desktop", KnownFolder::desktop}, {"document", KnownFolder::document},
    {"download", KnownFolder::download},   {"home", KnownFolder::home},       {"local_data", KnownFolder::local_data},
    {"picture", KnownFolder::picture},     {"shared", KnownFolder::shared},   {"temp", KnownFolder::temp},
    {"templates", KnownFolder::templates}, {"video", KnownFolder::video},
};

Result<Path> program_folder() {
    return TRY(platform::executable_path()).parent_path();
}

Result<Path> directory_argument(const Call& call) {
    const std::string name = TRY(call.args.required<json::string>("directory"));
    if (name == "program")
        return program_folder();
    const auto* const named = std::ranges::find(FOLDERS, name, &NamedFolder::name);
    if (named == std::end(FOLDERS))
        return call.args.refuse("directory", fmt::format("unknown directory {}", quote(name)));
    return platform::known_folder(named->folder);
}

Result<std::string> path_argument(const Call& call) {
    return call.args.required<json::string>("path");
}

Result<std::vector<std::string>> paths_argument(const Call& call) {
    return call.args.required<read_list<json::string>>("paths");
}

Json path_below(const Path& folder, std::string path) {
    return RULES.join(std::array{path_to_text(folder), std::move(path)});
}

Result<Json> resolve_directory(const Call& call) {
    const Path folder = TRY(directory_argument(call));
    return path_below(folder, TRY(call.args.optional<json::string>("path")).value_or(""));
}

Result<Json> resolve_program(const Call& call) {
    const std::string name = TRY(call.args.required<json::string>("name"));
    if (name.empty() || name == "." || name == ".." || RULES.basename(name) != name)
        return call.args.refuse("name", fmt::format("{} is not a file name", quote(name)));
    const Path folder = TRY(program_folder());
    return path_below(folder, RULES.program_file(name));
}

Result<Json> resolve(const Call& call) {
    const auto paths = TRY(paths_argument(call));
    std::error_code error;
    const Path current = std::filesystem::current_path(error);
    if (error)
        return fail("cannot find the current folder: {}", error.message());
    return RULES.resolve(path_to_text(current), paths);
}

Result<Json> join(const Call& call) {
    return RULES.join(TRY(paths_argument(call)));
}

Result<Json> basename(const Call& call) {
    const std::string path = TRY(path_argument(call));
    return RULES.basename(path, TRY(call.args.optional<json::string>("ext")).value_or(""));
}

template <auto rule>
Result<Json> of_path(const Call& call) {
    const std::string path = TRY(path_argument(call));
    return (RULES.*rule)(path);
}

constexpr NamedCommand COMMANDS[] = {
    {"path.resolve_directory", resolve_directory},
    {"path.resolve_program", resolve_program},
    {"path.resolve", resolve},
    {"path.normalize", of_path<&PathRules::normalize>},
    {"path.join", join},
    {"path.dirname", of_path<&PathRules::dirname>},
    {"path.extname", of_path<&PathRules::extname>},
    {"path.basename", basename},
    {"path.is_absolute", of_path<&PathRules::is_absolute>},
};

} // namespace

Commands path_commands() {
    return COMMANDS;
}

} // namespace qwk
