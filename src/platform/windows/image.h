#pragma once

#include "platform/image.h"
#include "platform/windows/win32.h"

namespace qwk::platform {

using IconHandle = Owned<HICON, DestroyIcon>;
using BitmapHandle = Owned<HBITMAP, DeleteObject>;

Result<IconHandle> create_icon(const Image& image);

/// The pixels of an icon that has the given size.
Result<Image> read_icon(HICON icon, int width, int height);

} // namespace qwk::platform
