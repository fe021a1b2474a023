#pragma once

#include <windows.h>

// Owners of what drawing borrows and must give back: a window's device context, and the object
// that a DC had selected before another was selected into it. Each gives it back exactly once,
// when it goes out of scope, so no path can leak it. They live within one routine and are neither
// copied nor moved.

// The DC of a window's client area (GetDC) or of the whole window, frame included
// (GetWindowDC), released with ReleaseDC.
class WindowDC {
  public:
    enum class Area { Client, WholeWindow };

    explicit WindowDC(HWND window, Area area = Area::Client)
        : window_(window), dc_(area == Area::Client ? GetDC(window) : GetWindowDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc_ != nullptr) {
            ReleaseDC(window_, dc_);
        }
    }

    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// The DC of one WM_PAINT: BeginPaint, then EndPaint.
class PaintDC {
  public:
    explicit PaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() { EndPaint(window_, &paint_); }

    HDC get() const { return dc_; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// An object selected into a DC; the object it replaced is selected back at the end.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (previous_ != nullptr) {
            SelectObject(dc_, previous_);
        }
    }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};
