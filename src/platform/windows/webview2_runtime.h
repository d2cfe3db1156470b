#pragma once

#include "platform/file.h"
#include "platform/windows/webview2.h"

namespace qwk::platform::webview2 {

/// How `create_environment` fails on a machine without WebView2.
inline const HRESULT RUNTIME_MISSING = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

/// Finds the runtime and starts it, handling messages meanwhile.
ComResult<ComPtr<IEnvironment>> create_environment(const Path& data_directory, std::wstring_view browser_arguments);

} // namespace qwk::platform::webview2
