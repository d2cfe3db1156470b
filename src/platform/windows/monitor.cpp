#include "platform/windows/monitor.h"

#include <shellscalingapi.h>

namespace qwk::platform {
namespace {

BOOL CALLBACK collect_monitor(HMONITOR handle, HDC, RECT*, LPARAM monitors) {
    if (auto monitor = describe_monitor(handle))
        reinterpret_cast<std::vector<Monitor>*>(monitors)->push_back(*std::move(monitor));
    return TRUE;
}

UINT dpi_of(HMONITOR monitor) {
    UINT across = 0;
    UINT down = 0;
    return SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &across, &down)) ? across : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

std::optional<Monitor> describe_monitor(HMONITOR monitor) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return std::nullopt;
    return Monitor{
        .name = to_utf8(info.szDevice),
        .bounds = to_rect(info.rcMonitor),
        .work_area = to_rect(info.rcWork),
        .scale_factor = scale_factor_of(dpi_of(monitor)),
        .primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0,
    };
}

std::vector<Monitor> available_monitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, collect_monitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

Result<Point> cursor_position() {
    POINT position;
    if (!GetCursorPos(&position))
        return fail(os_error());
    return Point{position.x, position.y};
}

} // namespace qwk::platform
