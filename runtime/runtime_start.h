#pragma once

#include <span>

#include "runtime/events.h"

// Prepares the library before any other operation: the event bindings, which must name units of
// the stored window descriptions (else the runtime failure kWindowDescriptionsMismatch of
// runtime/units.h) and must
// live for the whole run; the files named on the command line (StartFiles); then the program's
// folder as the current directory.
void StartRuntime(std::span<const EventBinding> bindings);
