#pragma once

#include "platform/monitor.h"

#include <gdk/gdk.h>

namespace qwk::platform {

/// GDK measures in logical pixels.
Rect to_physical(GdkRectangle rect, int scale_factor);

Monitor describe_monitor(GdkMonitor* monitor);

} // namespace qwk::platform
