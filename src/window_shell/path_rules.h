#pragma once

#include "platform/file.h"

#include <span>
#include <string>
#include <string_view>

namespace qwk {

/// What the text of a path says in one system's style. No file is looked at, so links are not followed.
class PathRules {
public:
    constexpr explicit PathRules(platform::PathStyle style) : is_windows_(style == platform::PathStyle::windows) {}

    /// Whether it names one place whatever the current folder and drive are.
    bool is_absolute(std::string_view path) const;

    /// The path with single separators of the preferred kind and no "." or ".." that it can do without. A separator at
    /// the end stays; a path of which nothing is left is ".".
    std::string normalize(std::string_view path) const;

    /// The paths one below the other, normalised. Only the first that is not empty can give the root.
    std::string join(std::span<const std::string> paths) const;

    /// Where one arrives by going to each path in turn from an absolute `start`: normalised, with no separator at the
    /// end.
    std::string resolve(std::string_view start, std::span<const std::string> paths) const;

    /// The path without its last name. A root is its own folder, and a bare name's is ".".
    std::string_view dirname(std::string_view path) const;

    /// The last name, without `extension` if it ends in that and is longer. A root has no name.
    std::string_view basename(std::string_view path, std::string_view extension = "") const;

    /// The last name from its last dot on, or nothing. Dots that start a name do not count.
    std::string_view extname(std::string_view path) const;

    /// The name of the file that holds a program.
    std::string program_file(std::string_view name) const;

private:
    /// The three stretches of a path, each of which may be empty.
    struct Parts {
        /// A drive, a share or a device; only Windows has them.
        std::string_view volume;
        /// The separator that follows it, if the path starts at the top of the volume.
        std::string_view root;
        std::string_view names;
    };

    std::string_view separators() const { return is_windows_ ? "\\/" : "/"; }
    char separator() const { return separators().front(); }

    Parts parts_of(std::string_view path) const;
    std::string with_preferred_separators(std::string_view path) const;
    std::string_view strip_trailing_separators(std::string_view names) const;
    void go_to(std::string& place, std::string_view path) const;

    bool is_windows_;
};

} // namespace qwk
