#include "runtime/events.h"

namespace {

std::span<const EventBinding> eventBindings;
bool eventRoutinesStopped = false;

// Set while long work holds the event routines back.
std::string_view heldCancelUnit;
void (*heldCancel)() = nullptr;

}  // namespace

void SetEventBindings(std::span<const EventBinding> bindings) {
    eventBindings = bindings;
}

void RaiseUnitEvent(std::string_view unit, int event) {
    if (eventRoutinesStopped) {
        return;
    }
    if (heldCancel != nullptr) {
        if (unit == heldCancelUnit && event == kClickedEvent) {
            heldCancel();
        }
        return;
    }
    for (const EventBinding& binding : eventBindings) {
        if (binding.unit == unit && binding.event == event) {
            binding.routine();
            return;
        }
    }
}

void StopEventRoutines() {
    eventRoutinesStopped = true;
}

void HoldEventRoutines(std::string_view cancelUnit, void (*cancel)()) {
    heldCancelUnit = cancelUnit;
    heldCancel = cancel;
}

void ReleaseEventRoutines() {
    heldCancelUnit = {};
    heldCancel = nullptr;
}
