#pragma once

#include "platform/image.h"
#include "platform/windows/win32.h"

namespace qwk::platform {

using IconHandle = Owned<HICON, DestroyIcon>;
using BitmapHandle = Owned<HBITMAP, DeleteObject>;

Result<IconHandle> create_icon(const Image& image);

/// With premultiplied alpha, as menus want it. Null on failure.
BitmapHandle create_bitmap(const Image& image);

/// Of the icons in menus and in the tray, on the window's monitor.
std::uint32_t small_icon_side(HWND window);

/// The pixels of an icon that has the given size.
Result<Image> read_icon(HICON icon, int width, int height);

} // namespace qwk::platform
