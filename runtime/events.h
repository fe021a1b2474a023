#pragma once

#include <span>
#include <string_view>

#include "runtime/program.h"

// Event routing between the window's units and the program's routines.

// Replaces the bindings that RaiseUnitEvent looks in. Called by StartRuntime.
void SetEventBindings(std::span<const EventBinding> bindings);

// Runs the routine bound to this event of this unit, if there is one. Does nothing once event
// routines have been stopped.
void RaiseUnitEvent(std::string_view unit, int event);

// From now on no event routine of the program runs: a runtime error is being reported.
void StopEventRoutines();

// While long work runs no event routine starts, so routines still run one at a time: a click
// on cancelUnit calls cancel instead, and every other event is dropped. Until
// ReleaseEventRoutines.
void HoldEventRoutines(std::string_view cancelUnit, void (*cancel)());
void ReleaseEventRoutines();

// Whether a routine bound to this event of this unit or window exists.
bool IsEventBound(std::string_view unit, int event);

// Whether an event routine of the program is running now. It may be waiting for a message box,
// the file dialog or long work while the window is still served; whatever would start a second
// routine from outside (a drop) is refused meanwhile, so routines run one at a time.
bool EventRoutineRunning();
