#include "tests/support/runtime_error_double.h"

#include "runtime/runtime_error.h"

void RaiseRuntimeError(int code) {
    throw RuntimeErrorRaised{code, std::string(RuntimeErrorMessage(code))};
}

void ReportRuntimeFailure(std::string_view message) {
    throw RuntimeErrorRaised{0, std::string(message)};
}
