#include "tests/support/runtime_error_double.h"

#include "runtime/runtime_error.h"

namespace {

void ThrowRuntimeError(int code, std::string_view message) {
    throw RuntimeErrorRaised{code, std::string(message)};
}

// Installed before main, so every test of the program that links this file observes its runtime
// errors instead of ending.
[[maybe_unused]] const bool installed = (SetRuntimeErrorReport(ThrowRuntimeError), true);

}  // namespace
