#include "platform/windows/image.h"

#include "platform/windows/com.h"

#include <wincodec.h>

namespace qwk::platform {
namespace {

constexpr WORD PROGRAM_ICON_GROUP = 32512;

int icon_metric(int metric) {
    const int length = GetSystemMetrics(metric);
    return length < 1 ? 32 : length;
}

/// Bitmaps have blue first.
void swap_red_and_blue(Bytes& pixels) {
    for (std::size_t i = 0; i + PIXEL_SIZE <= pixels.size(); i += PIXEL_SIZE)
        std::swap(pixels[i], pixels[i + 2]);
}

bool has_alpha(const Bytes& pixels) {
    for (std::size_t i = ALPHA; i < pixels.size(); i += PIXEL_SIZE)
        if (pixels[i] != 0)
            return true;
    return false;
}

/// The mask is black where the icon is opaque.
void take_alpha_from_mask(Bytes& pixels, const Bytes& mask) {
    for (std::size_t i = 0; i < pixels.size(); i += PIXEL_SIZE)
        pixels[i + ALPHA] = mask[i] == 0 ? 255 : 0;
}

BITMAPINFO bitmap_format(int width, int height) {
    // A negative height means that the rows start at the top.
    return {{.biSize = sizeof(BITMAPINFOHEADER),
             .biWidth = width,
             .biHeight = -height,
             .biPlanes = 1,
             .biBitCount = 32,
             .biCompression = BI_RGB}};
}

Result<Bytes> read_bitmap(HBITMAP bitmap, int width, int height) {
    int size = 0;
    if (__builtin_mul_overflow(std::int64_t{width} * height, PIXEL_SIZE, &size))
        return fail(os_error(E_INVALIDARG));
    Bytes pixels(size);
    BITMAPINFO format = bitmap_format(width, height);
    const Owned<HDC, DeleteDC> context(CreateCompatibleDC(nullptr));
    if (GetDIBits(context.get(), bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS) != height)
        return fail(os_error());
    return pixels;
}

/// A picture that is decoded from the bytes when its pixels are asked for.
ComResult<ComPtr<IWICFormatConverter>> open_picture(ByteView encoded) {
    ComPtr<IWICImagingFactory> factory;
    TRY(check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()))));
    const auto stream = TRY(get_object(*factory.get(), &IWICImagingFactory::CreateStream));
    TRY(check(stream->InitializeFromMemory(const_cast<BYTE*>(encoded.data()), static_cast<DWORD>(encoded.size()))));
    ComPtr<IWICBitmapDecoder> decoder;
    TRY(check(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put())));
    ComPtr<IWICBitmapFrameDecode> frame;
    TRY(check(decoder->GetFrame(0, frame.put())));
    auto picture = TRY(get_object(*factory.get(), &IWICImagingFactory::CreateFormatConverter));
    TRY(check(picture->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                  WICBitmapPaletteTypeCustom)));
    return picture;
}

} // namespace

Result<Image> decode_image(ByteView encoded) {
    const auto picture = open_picture(encoded);
    if (!picture)
        return fail(os_error(picture.error()));
    Image image;
    (*picture)->GetSize(&image.width, &image.height);
    TRY(check_image_size(image.width, image.height));
    const auto row_size = static_cast<UINT>(PIXEL_SIZE * image.width);
    const UINT size = row_size * image.height;
    image.pixels.resize(size);
    if (const HRESULT result = (*picture)->CopyPixels(nullptr, row_size, size, image.pixels.data()); FAILED(result))
        return fail(os_error(result));
    swap_red_and_blue(image.pixels);
    return image;
}

std::uint32_t small_icon_side(HWND window) {
    return GetSystemMetricsForDpi(SM_CXSMICON, GetDpiForWindow(window));
}

BitmapHandle create_bitmap(const Image& image) {
    Bytes pixels = image.pixels;
    swap_red_and_blue(pixels);
    for (std::size_t i = 0; i < pixels.size(); i += PIXEL_SIZE)
        for (std::size_t channel = 0; channel < ALPHA; ++channel)
            pixels[i + channel] = static_cast<std::uint8_t>(pixels[i + channel] * pixels[i + ALPHA] / 255);
    const BITMAPINFO format = bitmap_format(static_cast<int>(image.width), static_cast<int>(image.height));
    void* bits = nullptr;
    BitmapHandle bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (bitmap)
        std::ranges::copy(pixels, static_cast<std::uint8_t*>(bits));
    return bitmap;
}

Result<IconHandle> create_icon(const Image& image) {
    Bytes pixels = image.pixels;
    swap_red_and_blue(pixels);
    // One bit for each pixel, in rows of whole words. It only counts for an image that is transparent throughout.
    const Bytes mask(std::size_t{image.height} * ((image.width + 15) / 16 * 2), has_alpha(pixels) ? 0x00 : 0xff);
    IconHandle icon(CreateIcon(nullptr, static_cast<int>(image.width), static_cast<int>(image.height), 1, 32,
                               mask.data(), pixels.data()));
    if (!icon)
        return fail(os_error());
    return icon;
}

Result<Image> read_icon(HICON icon, int width, int height) {
    ICONINFO parts;
    if (!GetIconInfo(icon, &parts))
        return fail(os_error());
    const BitmapHandle color(parts.hbmColor);
    const BitmapHandle mask(parts.hbmMask);
    if (!color)
        return fail("monochrome icons are not supported ({:#x})",
                    static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED)));

    Bytes pixels = TRY(read_bitmap(color.get(), width, height));
    if (!has_alpha(pixels))
        take_alpha_from_mask(pixels, TRY(read_bitmap(mask.get(), width, height)));
    swap_red_and_blue(pixels);
    return Image{std::move(pixels), static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
}

Result<Image> load_program_icon() {
    const int width = icon_metric(SM_CXICON);
    const int height = icon_metric(SM_CYICON);
    const HMODULE program = GetModuleHandleW(nullptr);
    if (!program)
        return fail(os_error());
    const HANDLE loaded =
        LoadImageW(program, MAKEINTRESOURCEW(PROGRAM_ICON_GROUP), IMAGE_ICON, width, height, LR_DEFAULTCOLOR);
    if (!loaded || loaded == INVALID_HANDLE_VALUE)
        return fail(os_error());
    const IconHandle icon(static_cast<HICON>(loaded));
    return read_icon(icon.get(), width, height);
}

} // namespace qwk::platform
