#include "cli/report/output.h"

#include <cstdio>
#include <cstdlib>

#include "cli/options/exit_status.h"
#include "formats/checksum_line.h"
#include "runtime/console_text.h"
#include "runtime/file_streams.h"

namespace {

[[noreturn]] void FailWrite(const std::string& reason) {
    ReportMessage("write error: " + reason);
    std::exit(static_cast<int>(ExitStatus::kFailed));
}

}  // namespace

void PrintOut(std::string_view text) {
    const std::string failure = WriteText(stdout, text);
    if (!failure.empty()) {
        FailWrite(failure);
    }
}

void PrintBytesOut(std::span<const std::uint8_t> bytes) {
    const std::string failure = WriteStandardOutput(bytes);
    if (!failure.empty()) {
        FailWrite(failure);
    }
}

void PrintErr(std::string_view text) {
    WriteText(stderr, text);
}

void ReportMessage(std::string_view message) {
    PrintErr("quilmar-crc: " + std::string(message) + "\n");
}

void ReportProblem(std::string_view subject, std::string_view message) {
    ReportMessage(ShownName(subject) + ": " + std::string(message));
}

void FinishOutput() {
    if (std::fflush(stdout) != 0) {
        FailWrite(LastStreamFailure());
    }
}

std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}
