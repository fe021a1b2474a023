#pragma once

#include <string>

// Thrown by the test double of the runtime error report in place of ending the process. A test
// that links quilmar_runtime_error_double has it installed before its first test runs.
struct RuntimeErrorRaised {
    int code;
    std::string message;
};
