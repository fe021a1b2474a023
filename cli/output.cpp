#include "cli/output.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/console_text.h"

namespace {

constexpr int kExitWriteError = 1;

[[noreturn]] void FailWrite(const std::string& reason) {
    PrintErr("quilmar-crc: write error: " + reason + "\n");
    std::exit(kExitWriteError);
}

}  // namespace

void PrintOut(std::string_view text) {
    const std::string failure = WriteText(stdout, text);
    if (!failure.empty()) {
        FailWrite(failure);
    }
}

void PrintErr(std::string_view text) {
    WriteText(stderr, text);
}

void FinishOutput() {
    if (std::fflush(stdout) != 0) {
        FailWrite(LastStreamFailure());
    }
}
