#include "runtime/events.h"

namespace {

std::span<const EventBinding> eventBindings;
bool eventRoutinesStopped = false;

}  // namespace

void SetEventBindings(std::span<const EventBinding> bindings) {
    eventBindings = bindings;
}

void RaiseUnitEvent(std::string_view unit, int event) {
    if (eventRoutinesStopped) {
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
