#pragma once

#include <span>
#include <string_view>

// Event routing between the window's units and the program's routines.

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
// A list view's column title was clicked (ClickedListColumn in runtime/list_view.h).
inline constexpr int kColumnClickedEvent = 5;
// A window other than the start window is being closed; it is gone when the routine returns.
// While long work holds the routines, closing such a window asks the work to stop instead.
inline constexpr int kWindowClosingEvent = 6;

// Replaces the bindings that RaiseUnitEvent looks in. Called by StartRuntime.
void SetEventBindings(std::span<const EventBinding> bindings);

// Runs the routine bound to this event of this unit, if there is one. Does nothing once event
// routines have been stopped.
void RaiseUnitEvent(std::string_view unit, int event);

// From now on no event routine of the program runs: a runtime error is being reported.
void StopEventRoutines();

// While long work runs no event routine starts, so routines still run one at a time: a click
// on cancelUnit, or the closing of a window other than the start window, calls cancel instead,
// and every other event is dropped. Until ReleaseEventRoutines.
void HoldEventRoutines(std::string_view cancelUnit, void (*cancel)());
void ReleaseEventRoutines();

// Whether a routine bound to this event of this unit or window exists.
bool IsEventBound(std::string_view unit, int event);

// Whether an event routine of the program is running now. It may be waiting for a message box,
// the file dialog or long work while the window is still served; whatever would start a second
// routine from outside (a drop) is refused meanwhile, so routines run one at a time.
bool EventRoutineRunning();
