#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// Binds a routine of the program to an event of one of its window's units, or of the window
// itself. The program hands its bindings to StartRuntime; the window never knows the program.
struct EventBinding {
    std::string_view unit;  // the unit's or the window's name in the window description
    int event;
    void (*routine)();
};

inline constexpr int kClickedEvent = 0;       // a button was clicked
inline constexpr int kContextMenuEvent = 1;   // a label was right-clicked: it asks for its menu
inline constexpr int kFilesDroppedEvent = 2;  // files were dropped on a window (DroppedFiles)
// Ctrl+C in a window while no edit box has a selection of its own to copy.
inline constexpr int kCopyKeyEvent = 3;
// An edit box's content changed, by the user or by a write of its text.
inline constexpr int kContentChangedEvent = 4;

// Prepares the library before any other operation: the event bindings, which must name units of
// the stored window descriptions (else the runtime failure "载入窗口模板数据段出错!") and must
// live for the whole run; the files named on the command line (StartFiles); then the program's
// folder as the current directory.
void StartRuntime(std::span<const EventBinding> bindings);

// Stores the routine that the normal shutdown calls once; a second call replaces the first.
void SetExitRoutine(void (*routine)());

// Creates and shows the window with this id from its stored description, as a top-level window
// without owner. Reports the runtime failure "载入启动窗口失败" when that is not possible.
void LoadStartWindow(int windowId);

// Dispatches messages, with the window-level key handling applied to key messages first, until
// a quit request arrives. Returns at once when no window of the program exists.
void RunMessageLoop();
