#pragma once

#include <windows.h>

// A stored description is in pixels at 96 DPI (a display scale of 100 %). The window shows it at
// the DPI of the monitor it is on, so that it keeps its size and stays sharp at every scale; at
// 96 DPI it is exactly the stored one.
inline constexpr int kStoredDpi = 96;

// The DPI that the window is shown at: its monitor's, when the program is aware of each
// monitor's DPI (Windows 10 1607 and later), else the system's. 96 for a program that declares
// no awareness, which the system then stretches.
int WindowDpi(HWND window);

// A stored length or place at this DPI, rounded to the nearest pixel.
int ScaleToDpi(int stored, int dpi);
RECT ScaleToDpi(const RECT& stored, int dpi);
SIZE ScaleToDpi(const SIZE& stored, int dpi);
