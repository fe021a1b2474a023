#pragma once

#include <windows.h>

#include <span>

#include "runtime/win32/form/form_description.h"

// A small window that the real window components load, for the tests of a window program's
// start, message loop, runtime error report and shutdown: window 1 with a multi-line edit box
// and a button, in that focus order, closed by Escape.
inline constexpr int kSmallFormId = 1;
inline constexpr char kSmallFormEdit[] = "编辑框1";
inline constexpr char kSmallFormButton[] = "按钮1";

std::span<const WindowDescription> SmallFormWindows();

// The small form's frame, in this process or another; nullptr when none is there.
HWND FindSmallForm();

// The button's click as the button reports it to the frame: posted, for the frame's own
// message loop, or sent from another process within a few seconds.
void PostButtonClick(HWND frame);
void SendButtonClick(HWND frame);
