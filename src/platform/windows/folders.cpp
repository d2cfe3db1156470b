#include "platform/folders.h"

#include "platform/windows/win32.h"

#include <knownfolders.h>
#include <shlobj.h>

namespace qwk::platform {
namespace {

Result<Path> shell_folder(const KNOWNFOLDERID& id) {
    ComString path;
    if (const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, path.put()); FAILED(result))
        return fail(os_error(result));
    return Path(path.get());
}

Result<Path> temp_folder() {
    const std::wstring path = read_growing([](wchar_t* text, DWORD room) { return GetTempPathW(room, text); });
    if (path.empty())
        return fail(os_error());
    // The system ends this one path with a backslash.
    return Path(path).parent_path();
}

} // namespace

Result<Path> known_folder(KnownFolder folder) {
    switch (folder) {
    case KnownFolder::audio: return shell_folder(FOLDERID_Music);
    case KnownFolder::cache:
    case KnownFolder::local_data: return shell_folder(FOLDERID_LocalAppData);
    case KnownFolder::config:
    case KnownFolder::data: return shell_folder(FOLDERID_RoamingAppData);
    case KnownFolder::desktop: return shell_folder(FOLDERID_Desktop);
    case KnownFolder::document: return shell_folder(FOLDERID_Documents);
    case KnownFolder::download: return shell_folder(FOLDERID_Downloads);
    case KnownFolder::home: return shell_folder(FOLDERID_Profile);
    case KnownFolder::picture: return shell_folder(FOLDERID_Pictures);
    case KnownFolder::shared: return shell_folder(FOLDERID_Public);
    case KnownFolder::temp: return temp_folder();
    case KnownFolder::templates: return shell_folder(FOLDERID_Templates);
    case KnownFolder::video: return shell_folder(FOLDERID_Videos);
    }
    std::unreachable();
}

} // namespace qwk::platform
