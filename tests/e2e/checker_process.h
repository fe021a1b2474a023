#pragma once

#include <string>

#include <windows.h>

#include "app/checker_window.h"
#include "tests/win32/support/child_process.h"
#include "tests/win32/support/dialogs.h"
#include "tests/win32/support/wait_until.h"

// The Checker program running in a process of its own, seen from outside: its window, its
// units by control id, and its message boxes and file dialog.

// The units by their control ids, which follow from the window's stored order.
enum class UnitId : int {
    ResultCaption = CheckerControlId(标签3),
    Result = CheckerControlId(标签2),
    Status = CheckerControlId(标签1),
    HexBox = CheckerControlId(编辑框2),
    ChooseFile = CheckerControlId(按钮1),
    PathBox = CheckerControlId(编辑框1),
    Compute = CheckerControlId(按钮3),
};

// The program's path as Wine sees it, quoted: the build tree's path on drive Z:.
std::string CheckerCommandLine();

// A window with the Checker's title, or nullptr when none exists.
HWND FindCheckerWindow();

// Presses and releases a key on the keyboard in the window, brought to the front, with Shift or
// Ctrl held when asked. The keys wait in the program's queue: look for what they did with
// WaitUntil.
void PressKeyIn(HWND window, WORD key, bool shift = false, bool ctrl = false);

class CheckerProcess {
  public:
    // Starts the program with these command-line arguments and waits for its window; window() is
    // nullptr when it did not show.
    explicit CheckerProcess(const std::string& arguments = "");
    // Closes the window if it is still there and ends the process.
    ~CheckerProcess();

    // Waits until the window has its first focus, on 按钮3: it shows before that focus is set, and
    // a person starts with it then. False when the window did not show or the focus went elsewhere.
    bool WaitUntilReady() const;

    HWND window() const { return window_; }
    DWORD ProcessId() const { return process_.Id(); }
    HWND Unit(UnitId id) const { return GetDlgItem(window_, static_cast<int>(id)); }
    std::string Text(UnitId id) const { return TextOf(Unit(id)); }
    void SetText(UnitId id, const std::string& text) const;

    // Clicks a button without waiting for what the click starts.
    void Click(UnitId id) const;

    // The window that has the keyboard focus in the program.
    HWND Focus() const;

    // PressKeyIn the main window.
    void PressKey(WORD key, bool shift = false, bool ctrl = false) const;

    // The program's visible dialog box (message box or file dialog), or nullptr.
    HWND FindDialog() const;
    // Waits up to the deadline for the program's dialog box; nullptr when none showed.
    HWND WaitForDialog() const;

    // Picks the file through the program's open-file dialog as a person does: clicks 按钮1, types
    // the path into the dialog's file-name box and confirms it with Open. Whether 编辑框1 then
    // shows the path.
    bool ChooseInDialog(const std::string& path) const;

    // Waits for the process to end; returns its exit code, or -2 when it did not end.
    int WaitForExit() const;

  private:
    ChildProcess process_;
    HWND window_ = nullptr;
};
