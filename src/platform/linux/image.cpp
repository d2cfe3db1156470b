/*
 * Converts between Image and GdkPixbuf and decodes encoded pictures with GdkPixbuf's loader.
 * Decoder feeds the loader all its input at once, and the loader's signals call back during the
 * write or the close: on_size checks the dimensions before the pixels are decoded, and on_area
 * counts the finished rows. decode judges the outcome after that.
 */
#include "platform/linux/image.h"

namespace qwk::platform {
namespace {

Image to_image(GdkPixbuf* picture) {
    // This adds an opaque alpha channel where there is none and otherwise copies, so the result
    // has four bytes a pixel either way.
    const GObjectPtr<GdkPixbuf> rgba(gdk_pixbuf_add_alpha(picture, FALSE, 0, 0, 0));
    Image image{.width = static_cast<std::uint32_t>(gdk_pixbuf_get_width(rgba.get())),
                .height = static_cast<std::uint32_t>(gdk_pixbuf_get_height(rgba.get()))};
    // Rows of four-byte pixels have no padding.
    const guint8* pixels = gdk_pixbuf_read_pixels(rgba.get());
    image.pixels.assign(pixels, pixels + gdk_pixbuf_get_byte_length(rgba.get()));
    return image;
}

class Decoder {
public:
    Decoder() {
        connect<&Decoder::on_size>(loader_.get(), "size-prepared", this);
        connect<&Decoder::on_area>(loader_.get(), "area-updated", this);
    }

    Result<Image> decode(ByteView encoded) {
        GErrorPtr error;
        // A write that fails closes the loader.
        if (encoded.empty() || gdk_pixbuf_loader_write(loader_.get(), encoded.data(), encoded.size(), error.put()))
            gdk_pixbuf_loader_close(loader_.get(), error.put());
        // Comes before the loader's own error, since a refused size can make the loader fail too,
        // with a less telling message.
        TRY(size_checked_);
        if (error)
            return fail("{}", error->message);
        // The loader itself sees nothing wrong with a file that is cut short.
        GdkPixbuf* const picture = gdk_pixbuf_loader_get_pixbuf(loader_.get());
        // A picture of 100 rows of which 60 were reported is refused. The sum may exceed the
        // height, as some formats go over the same rows several times.
        if (!picture || rows_decoded_ < gdk_pixbuf_get_height(picture))
            return fail("it is incomplete");
        return to_image(picture);
    }

private:
    void on_size(int width, int height) {
        size_checked_ = check_image_size(width, height);
        // This tells the loader to give up.
        if (!size_checked_)
            gdk_pixbuf_loader_set_size(loader_.get(), 0, 0);
    }

    void on_area(int /*x*/, int /*y*/, int /*width*/, int height) { rows_decoded_ += height; }

    Result<> size_checked_;
    std::int64_t rows_decoded_ = 0;
    // Declared last and so destroyed first, while the fields that its signals write to still
    // exist.
    GObjectPtr<GdkPixbufLoader> loader_{gdk_pixbuf_loader_new()};
};

} // namespace

GObjectPtr<GdkPixbuf> to_pixbuf(const Image& image) {
    // GLib copies the pixels here and the pixbuf keeps a reference to that copy, so the image may
    // go first.
    const Owned<GBytes*, g_bytes_unref> pixels(g_bytes_new(image.pixels.data(), image.pixels.size()));
    const auto width = static_cast<int>(image.width);
    const auto height = static_cast<int>(image.height);
    return GObjectPtr<GdkPixbuf>(
        gdk_pixbuf_new_from_bytes(pixels.get(), GDK_COLORSPACE_RGB, TRUE, 8, width, height, 4 * width));
}

Result<Image> decode_image(ByteView encoded) {
    return Decoder().decode(encoded);
}

Result<Image> load_program_icon() {
    GErrorPtr error;
    const GObjectPtr<GdkPixbuf> picture(gdk_pixbuf_new_from_resource("/quenwick/icon.png", error.put()));
    if (!picture)
        return fail("{}", error->message);
    return to_image(picture.get());
}

} // namespace qwk::platform
