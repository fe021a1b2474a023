#pragma once

#include <windows.h>

#include <string>

// A message box of another thread or process, found by its caption, read and closed from
// outside as a user would.
HWND WaitForMessageBox(const char* caption, DWORD processId);
std::string MessageBoxText(HWND box);
void PressOk(HWND box);
