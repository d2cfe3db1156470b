/*
 * Declares the conversion from an image to GTK's pixel buffer.
 */
#pragma once

#include "platform/image.h"
#include "platform/linux/glib.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace qwk::platform {

GObjectPtr<GdkPixbuf> to_pixbuf(const Image& image);

} // namespace qwk::platform
