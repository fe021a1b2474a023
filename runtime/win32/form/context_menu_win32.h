#pragma once

#include <windows.h>

#include <memory>
#include <span>
#include <type_traits>

#include "runtime/context_menu.h"

// Owns a menu and destroys it exactly once.
struct MenuDeleter {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// A popup menu of the items in order; each item's command is its place counted from 1.
UniqueMenu BuildContextMenu(std::span<const MenuItem> items);
