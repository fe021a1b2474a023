// Runtime error reports for console programs: the report goes to standard error and the
// process ends with exit code -1, as it does after the report box of the window program.
#include <cstdio>
#include <cstdlib>

#include "runtime/runtime_error.h"

namespace {

[[noreturn]] void ReportAndExit(int code, std::string_view message) {
    const std::string text = RuntimeErrorReportText(code, message);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::exit(-1);
}

}  // namespace

void RaiseRuntimeError(int code) {
    ReportAndExit(code, RuntimeErrorMessage(code));
}

void ReportRuntimeFailure(std::string_view message) {
    ReportAndExit(0, message);
}
