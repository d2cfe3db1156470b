/*
 * Finds the user's folders through GLib. find_folder returns a string that GLib owns, and
 * known_folder copies it into a path or turns a null into an error.
 */
#include "platform/folders.h"

#include <glib.h>

namespace qwk::platform {
namespace {

const char* find_folder(KnownFolder folder) {
    switch (folder) {
    // The special directories come from the user's configuration and can be unset, in which case
    // GLib returns null.
    case KnownFolder::audio: return g_get_user_special_dir(G_USER_DIRECTORY_MUSIC);
    case KnownFolder::cache: return g_get_user_cache_dir();
    case KnownFolder::config: return g_get_user_config_dir();
    case KnownFolder::data:
    // Both names lead to the same folder, since GLib has a single data directory for each user.
    case KnownFolder::local_data: return g_get_user_data_dir();
    case KnownFolder::desktop: return g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
    case KnownFolder::document: return g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    case KnownFolder::download: return g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    case KnownFolder::home: return g_get_home_dir();
    case KnownFolder::picture: return g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    case KnownFolder::shared: return g_get_user_special_dir(G_USER_DIRECTORY_PUBLIC_SHARE);
    case KnownFolder::temp: return g_get_tmp_dir();
    case KnownFolder::templates: return g_get_user_special_dir(G_USER_DIRECTORY_TEMPLATES);
    case KnownFolder::video: return g_get_user_special_dir(G_USER_DIRECTORY_VIDEOS);
    }
    // As the switch has no default, a compiler can warn of an enumerator that lacks a case.
    return nullptr;
}

} // namespace

Result<Path> known_folder(KnownFolder folder) {
    const char* const path = find_folder(folder);
    if (!path)
        return fail("the system has no such folder");
    return Path(path);
}

} // namespace qwk::platform
