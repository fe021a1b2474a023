#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <windows.h>

#include "app/checker_window.h"
#include "runtime/events.h"
#include "runtime/win32/form/focus_keys.h"
#include "runtime/win32/form/frame_window.h"
#include "runtime/win32/form/loaded_window.h"
#include "runtime/win32/form/stored_windows.h"
#include "runtime/win32/message_dispatch.h"
#include "runtime/win32/utf16.h"
#include "ui/checker_form.h"

// The Checker window, created from its stored description for each test, its messages dispatched
// by the program's own loop step, which applies the window-level keys first.
class CheckerWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        chooseFileClicks = computeClicks = contentChanges = 0;
        RegisterStoredWindows(CheckerWindows());
        SetEventBindings(kBindings);
        ASSERT_TRUE(CreateStoredWindow(kCheckerWindowId));
        frame = CurrentWindow()->frame;
        PumpMessages();
    }

    void TearDown() override {
        if (IsWindow(frame)) {
            DestroyWindow(frame);
        }
        PumpMessages();
        SetEventBindings({});
    }

    static HWND Unit(std::string_view name) { return FindUnit(name)->handle; }

    // Dispatches everything queued; remembers the code of a quit request.
    void PumpMessages() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quitCode = static_cast<int>(message.wParam);
            } else {
                DispatchLoopMessage(message);
            }
        }
    }

    // Presses and releases a key on the focused window, as the message loop would deliver it,
    // with Shift or Ctrl held down while it is pressed.
    void PressKey(WPARAM key, WPARAM heldKey = 0) {
        BYTE keys[256] = {};
        if (heldKey != 0) {
            keys[heldKey] = 0x80;
        }
        SetKeyboardState(keys);
        DispatchLoopMessage({GetFocus(), WM_KEYDOWN, key, 1, 0, {}});
        const BYTE released[256] = {};
        SetKeyboardState(const_cast<BYTE*>(released));
        DispatchLoopMessage({GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001), 0, {}});
        PumpMessages();
    }

    static std::string WindowText(HWND window) {
        wchar_t text[512] = {};
        GetWindowTextW(window, text, static_cast<int>(std::size(text)));
        return ToUtf8(text);
    }

    HWND frame = nullptr;
    int quitCode = -1;

    static inline int chooseFileClicks = 0;
    static inline int computeClicks = 0;
    static inline int contentChanges = 0;

  private:
    static constexpr EventBinding kBindings[] = {
        {"按钮1", kClickedEvent, [] { ++chooseFileClicks; }},
        {"按钮3", kClickedEvent, [] { ++computeClicks; }},
        {"编辑框1", kContentChangedEvent, [] { ++contentChanges; }},
        {"编辑框2", kContentChangedEvent, [] { ++contentChanges; }},
    };
};
