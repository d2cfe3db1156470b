#include "platform/image.h"

#include "platform/linux/glib.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace qwk::platform {
namespace {

Image to_image(GdkPixbuf* picture) {
    const GObjectPtr<GdkPixbuf> rgba(gdk_pixbuf_add_alpha(picture, FALSE, 0, 0, 0));
    Image image{.width = static_cast<std::uint32_t>(gdk_pixbuf_get_width(rgba.get())),
                .height = static_cast<std::uint32_t>(gdk_pixbuf_get_height(rgba.get()))};
    // Rows of four-byte pixels have no padding.
    const guint8* pixels = gdk_pixbuf_read_pixels(rgba.get());
    image.pixels.assign(pixels, pixels + gdk_pixbuf_get_byte_length(rgba.get()));
    return image;
}

} // namespace

Result<Image> load_program_icon() {
    GErrorPtr error;
    const GObjectPtr<GdkPixbuf> picture(gdk_pixbuf_new_from_resource("/quenwick/icon.png", error.put()));
    if (!picture)
        return fail("{}", error->message);
    return to_image(picture.get());
}

} // namespace qwk::platform
