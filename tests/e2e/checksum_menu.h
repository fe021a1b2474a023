#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "tests/e2e/checker_process.h"

// 标签2's context menu in the real Checker, worked with the mouse and keys as a person works it,
// and the clipboard as another program fills and reads it.

// Presses and releases a mouse button (down and up are MOUSEEVENTF_ flags) at a point of the
// screen.
void ClickAt(POINT point, DWORD down, DWORD up);

// Right-clicks 标签2 and waits for its menu; nullptr when none showed.
HWND OpenChecksumMenu(const CheckerProcess& checker);

// Clicks the item at this place, counted from 1, of the open menu of count items of one height.
// A click, unlike keys, chooses the item whatever is highlighted: the menu opens under the pointer,
// and a motion that it takes late clears the highlight that a key has just set.
void ClickMenuItem(HWND menu, int place, int count);

// Whether the process's menu has closed, waiting for it.
bool ChecksumMenuCloses(const CheckerProcess& checker);

// Chooses the item at this place of 标签2's menu of count items, then answers the box that it
// shows: its message, or nullopt when none showed. Under Wine the window can lose and regain the
// input focus a moment after a box has closed, and that closes a menu opened meanwhile, before
// its item is clicked; the menu is then opened again, as a person would. An item that shows no box
// fails every attempt.
std::optional<std::string> BoxOfMenuItem(const CheckerProcess& checker, int place, int count);

// Puts the text on the clipboard as Unicode text, as another program copies it.
bool CopyToClipboard(const std::string& text);

// The text that the clipboard holds as Unicode text, or nothing.
std::optional<std::wstring> ClipboardText();

void EmptyTheClipboard();
