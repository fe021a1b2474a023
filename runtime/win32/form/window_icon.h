#pragma once

#include <windows.h>

// The icon resource of the program: one 32 x 32 image with 16 colours and one with 256.
inline constexpr int kWindowIconResource = 1;

// Sets the 16-colour image as the window's big icon and the 256-colour image as its small one.
// The icons are loaded at the first call and live as long as the process.
void SetWindowIcons(HWND window);
