#include "tests/win32/runtime/fake_window_layer.h"

#include "runtime/events.h"
#include "runtime/win32/window_layer.h"

FakeKeys fakeKeys;

namespace {

constexpr UnitDescription kFakeUnits[] = {{.name = kFakeButton, .settings = ButtonSettings{}}};
constexpr WindowDescription kFakeWindows[] = {{.id = kFakeWindowId, .units = kFakeUnits}};

LRESULT CALLBACK FakeWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            fakeKeys.dispatched.push_back(wParam);
            return 0;
        case kFakeClickMessage:
            RaiseUnitEvent(kFakeButton, kClickedEvent);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

std::span<const WindowDescription> FakeStoredWindows() {
    return kFakeWindows;
}

HWND FakeStartWindow() {
    return FindWindowW(kFakeWindowClass, nullptr);
}

bool CreateStoredWindow(int windowId) {
    if (windowId != kFakeWindowId) {
        return false;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FakeWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kFakeWindowClass;
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, kFakeWindowClass, L"Quilmar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           200, 100, nullptr, nullptr, windowClass.hInstance, nullptr) != nullptr;
}

bool PreTranslateWindowKey(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    fakeKeys.preTranslated.push_back(message.wParam);
    return message.wParam == VK_F2;
}
