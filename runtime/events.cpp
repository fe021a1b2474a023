#include "runtime/events.h"

#include <algorithm>
#include <exception>

#include "runtime/runtime_error.h"

namespace {

std::span<const EventBinding> eventBindings;
bool eventRoutinesStopped = false;
int runningRoutines = 0;

// Counts a routine as running for as long as it runs, however it ends.
class RunningRoutine {
  public:
    RunningRoutine() { ++runningRoutines; }
    RunningRoutine(const RunningRoutine&) = delete;
    RunningRoutine& operator=(const RunningRoutine&) = delete;
    ~RunningRoutine() { --runningRoutines; }
};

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
        if ((unit == heldCancelUnit && event == kClickedEvent) || event == kWindowClosingEvent) {
            heldCancel();
        }
        return;
    }
    for (const EventBinding& binding : eventBindings) {
        if (binding.unit == unit && binding.event == event) {
            // An exception must not cross the system's window procedures: what escapes a
            // routine (running out of memory, say) is reported as a runtime failure.
            try {
                const RunningRoutine running;
                binding.routine();
            } catch (const std::exception& error) {
                ReportRuntimeFailure(error.what());
            }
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

bool IsEventBound(std::string_view unit, int event) {
    return std::ranges::any_of(eventBindings, [unit, event](const EventBinding& binding) {
        return binding.unit == unit && binding.event == event;
    });
}

bool EventRoutineRunning() {
    return runningRoutines > 0;
}
