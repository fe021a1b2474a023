#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

// Owns a GDI object (a font, a brush) and deletes it exactly once, so no path can leak it. An
// object must not be selected into any DC when it goes.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

template <typename Handle>
using UniqueGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

using UniqueFont = UniqueGdiObject<HFONT>;
using UniqueBrush = UniqueGdiObject<HBRUSH>;
