#pragma once

#include <string_view>

inline constexpr int kIconStop = 16;         // MB_ICONHAND
inline constexpr int kIconExclamation = 48;  // MB_ICONEXCLAMATION
inline constexpr int kIconInformation = 64;  // MB_ICONASTERISK

// Tells the user something: text, an OK button, the icon, the caption "信息：". Task-modal and
// without owner, so every window of the program is disabled until the user dismisses it.
void ShowMessageBox(std::string_view text, int icon);
