#pragma once
// The program's icon, built in from packaging/icons at compile time, as _NET_WM_ICON holds it:
// for each size its width, its height, then its pixels row by row from the top left, each as
// 0xAARRGGBB with the colour not premultiplied.

#include <cstddef>
#include <cstdint>

extern const std::uint32_t WINDOW_ICON[];
// The number of values in WINDOW_ICON.
extern const std::size_t WINDOW_ICON_LENGTH;
