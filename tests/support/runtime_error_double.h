#pragma once

#include <string>

// Thrown by the test double of the runtime error report in place of ending the process.
struct RuntimeErrorRaised {
    int code;
    std::string message;
};
