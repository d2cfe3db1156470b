#include "window_shell/path_rules.h"

#include "base/text.h"

#include <algorithm>

namespace qwk {
namespace {

bool starts_with_drive(std::string_view path) {
    return path.size() >= 2 && is_ascii_letter(path[0]) && path[1] == ':';
}

/// The length of "C:", "\\server\share", "\\?\C:", "\\.\device" or "\\?\UNC\server\share" at the start of a Windows
/// path whose separators are all backslashes.
std::size_t volume_length(std::string_view path) {
    if (starts_with_drive(path))
        return 2;
    if (!path.starts_with(R"(\\)") || path.size() == 2 || path[2] == '\\')
        return 0;

    const std::string start = to_ascii_lower(path.substr(0, 8));
    std::size_t end = 0;
    for (int names = start == R"(\\?\unc\)" || start == R"(\\.\unc\)" ? 4 : 2; names > 0; --names)
        if (const auto name = path.find_first_not_of('\\', end); name != std::string_view::npos)
            end = std::min(path.find('\\', name), path.size());
    return end;
}

/// The names that are left once each ".." has cancelled the one before it. Nothing is above a root.
std::vector<std::string_view> without_detours(const std::vector<std::string_view>& names, bool is_rooted) {
    std::vector<std::string_view> kept;
    for (const std::string_view name : names) {
        if (name.empty() || name == ".")
            continue;
        if (name == ".." && !kept.empty() && kept.back() != "..")
            kept.pop_back();
        else if (name != ".." || !is_rooted)
            kept.push_back(name);
    }
    return kept;
}

} // namespace

bool PathRules::is_absolute(std::string_view path) const {
    const auto [volume, root, names] = parts_of(path);
    return is_windows_ && !starts_with_drive(volume) ? !volume.empty() : !root.empty();
}

std::string PathRules::normalize(std::string_view path) const {
    const std::string preferred = with_preferred_separators(path);
    const auto [volume, root, names] = parts_of(preferred);
    auto kept = without_detours(split(names, separator()), !root.empty());
    // A relative path must neither vanish nor come to start with a name that reads as a drive.
    if (root.empty() && volume.empty() && (kept.empty() || !parts_of(kept.front()).volume.empty()))
        kept.insert(kept.begin(), ".");

    std::string normal = fmt::format("{}{}", volume, root);
    for (const std::string_view name : kept)
        normal.append(name).push_back(separator());
    if (!kept.empty() && !names.ends_with(separator()))
        normal.pop_back();
    return normal;
}

std::string PathRules::join(std::span<const std::string> paths) const {
    std::string joined;
    for (const std::string& path : paths) {
        if (joined.empty() || path.empty()) {
            joined += path;
            continue;
        }
        // Exactly one separator between them, since two at the start would make a share of what follows.
        joined.resize(strip_trailing_separators(joined).size());
        joined += separator();
        joined += strip_leading(with_preferred_separators(path), separator());
    }
    return normalize(joined);
}

std::string PathRules::resolve(std::string_view start, std::span<const std::string> paths) const {
    std::string place(start);
    for (const std::string& path : paths)
        go_to(place, path);
    place = normalize(place);
    if (!parts_of(place).names.empty() && place.ends_with(separator()))
        place.pop_back();
    return place;
}

void PathRules::go_to(std::string& place, std::string_view path) const {
    if (is_absolute(path)) {
        place = path;
        return;
    }
    const auto [drive, root, names] = parts_of(path);
    if (!root.empty())
        place.resize(parts_of(place).volume.size());
    else if (!drive.empty() && !equals_ignoring_ascii_case(drive, place.substr(0, 2)))
        place = drive;
    place.append(1, separator()).append(names);
}

std::string_view PathRules::dirname(std::string_view path) const {
    const std::string_view names = parts_of(path).names;
    std::string_view folders = strip_trailing_separators(names);
    folders.remove_suffix(basename(path).size());
    path.remove_suffix(names.size() - strip_trailing_separators(folders).size());
    return path.empty() ? "." : path;
}

std::string_view PathRules::basename(std::string_view path, std::string_view extension) const {
    std::string_view name = strip_trailing_separators(parts_of(path).names);
    name.remove_prefix(name.find_last_of(separators()) + 1);
    if (name != extension && name.ends_with(extension))
        name.remove_suffix(extension.size());
    return name;
}

std::string_view PathRules::extname(std::string_view path) const {
    const std::string_view name = strip_leading(basename(path), '.');
    return name.substr(std::min(name.rfind('.'), name.size()));
}

std::string PathRules::program_file(std::string_view name) const {
    const bool lacks_extension = is_windows_ && !equals_ignoring_ascii_case(extname(name), ".exe");
    return fmt::format("{}{}", name, lacks_extension ? ".exe" : "");
}

PathRules::Parts PathRules::parts_of(std::string_view path) const {
    const std::size_t volume = is_windows_ ? volume_length(with_preferred_separators(path)) : 0;
    const std::size_t root = volume < path.size() && separators().contains(path[volume]) ? 1 : 0;
    return {path.substr(0, volume), path.substr(volume, root), path.substr(volume + root)};
}

std::string PathRules::with_preferred_separators(std::string_view path) const {
    std::string preferred(path);
    std::ranges::replace(preferred, '/', separator());
    return preferred;
}

std::string_view PathRules::strip_trailing_separators(std::string_view names) const {
    return names.substr(0, names.find_last_not_of(separators()) + 1);
}

} // namespace qwk
