#pragma once

#include "window_shell/permissions.h"

#include <string_view>

namespace qwk {

/// The label of the program's only window, and so of the only one that is granted anything.
inline constexpr std::string_view MAIN_WINDOW_LABEL = "main";

/// Every area's definitions, and the main window's grants.
PermissionData permission_data();

} // namespace qwk
