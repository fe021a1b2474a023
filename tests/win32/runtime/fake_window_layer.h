#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "runtime/win32/form/form_description.h"

// A stand-in for the window layer: window 1 is a plain top-level window that ends the message
// loop when it is destroyed, as the Checker window does. Other ids cannot be created.
inline constexpr int kFakeWindowId = 1;
inline constexpr wchar_t kFakeWindowClass[] = L"QuilmarFakeStartWindow";

// Sent or posted to the fake window: raises the click event of the unit kFakeButton.
inline constexpr UINT kFakeClickMessage = WM_APP + 1;
inline constexpr char kFakeButton[] = "按钮1";

// The window-level key handling of the fake consumes F2 and lets every other key through.
struct FakeKeys {
    std::vector<WPARAM> preTranslated;  // key-downs seen before dispatching
    std::vector<WPARAM> dispatched;     // key-downs that reached the window
};
extern FakeKeys fakeKeys;

// The stored description of the fake window: its id and the one unit kFakeButton.
std::span<const WindowDescription> FakeStoredWindows();

HWND FakeStartWindow();
