#pragma once

#include <span>
#include <string_view>

struct MenuItem {
    std::string_view text;
    bool enabled = true;  // a disabled item is greyed and cannot be chosen
};

// Shows a menu of these items at the mouse pointer, over the loaded window, and waits for the
// user: returns the place of the chosen item counted from 1, or 0 when the menu was dismissed.
int ShowContextMenu(std::span<const MenuItem> items);
