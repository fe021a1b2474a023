#include "tests/win32/runtime/small_form.h"

#include <string>

#include "runtime/win32/utf16.h"

namespace {

constexpr char kTitle[] = "小窗口";

constexpr UnitDescription kUnits[] = {
    {.name = kSmallFormEdit,
     .bounds = {8, 8, 208, 48},
     .tabStop = true,
     .tabOrder = 0,
     .settings = EditSettings{.multiLine = true}},
    {.name = kSmallFormButton,
     .bounds = {8, 56, 108, 80},
     .tabStop = true,
     .tabOrder = 1,
     .settings = ButtonSettings{.caption = "按钮"}},
};

constexpr WindowDescription kWindows[] = {{.id = kSmallFormId,
                                           .name = "窗口1",
                                           .title = kTitle,
                                           .outerSize = {240, 130},
                                           .escCloses = true,
                                           .units = kUnits}};

// The frame's child of the button class: the form's one button.
LPARAM ButtonOf(HWND frame) {
    return reinterpret_cast<LPARAM>(FindWindowExW(frame, nullptr, L"Button", nullptr));
}

}  // namespace

std::span<const WindowDescription> SmallFormWindows() {
    return kWindows;
}

HWND FindSmallForm() {
    return FindWindowW(nullptr, ToWide(kTitle).c_str());
}

void PostButtonClick(HWND frame) {
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), ButtonOf(frame));
}

void SendButtonClick(HWND frame) {
    SendMessageTimeoutW(frame, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), ButtonOf(frame),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
}
