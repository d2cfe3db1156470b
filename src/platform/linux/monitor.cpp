#include "platform/linux/monitor.h"

namespace qwk::platform {

Rect to_physical(GdkRectangle rect, int scale_factor) {
    return {{rect.x * scale_factor, rect.y * scale_factor}, {rect.width * scale_factor, rect.height * scale_factor}};
}

Monitor describe_monitor(GdkMonitor* monitor) {
    GdkRectangle bounds{};
    GdkRectangle work_area{};
    gdk_monitor_get_geometry(monitor, &bounds);
    gdk_monitor_get_workarea(monitor, &work_area);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    const char* const model = gdk_monitor_get_model(monitor);

    // Where the system names no primary monitor, the first one serves.
    GdkDisplay* const display = gdk_monitor_get_display(monitor);
    GdkMonitor* const primary = gdk_display_get_primary_monitor(display);
    return {
        .name = model ? model : "",
        .bounds = to_physical(bounds, scale),
        .work_area = to_physical(work_area, scale),
        .scale_factor = static_cast<double>(scale),
        .primary = monitor == (primary ? primary : gdk_display_get_monitor(display, 0)),
    };
}

std::vector<Monitor> available_monitors() {
    GdkDisplay* const display = gdk_display_get_default();
    std::vector<Monitor> monitors(gdk_display_get_n_monitors(display));
    for (int index = 0; Monitor & monitor : monitors)
        monitor = describe_monitor(gdk_display_get_monitor(display, index++));
    return monitors;
}

Result<Point> cursor_position() {
    GdkDisplay* const display = gdk_display_get_default();
    GdkDevice* const pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    if (!pointer)
        return fail("there is no pointer");
    GdkRectangle at{};
    gdk_device_get_position(pointer, nullptr, &at.x, &at.y);
    return to_physical(at, gdk_monitor_get_scale_factor(gdk_display_get_monitor_at_point(display, at.x, at.y)))
        .position;
}

} // namespace qwk::platform
