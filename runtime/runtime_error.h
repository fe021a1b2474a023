#pragma once

#include <string>
#include <string_view>

// Runtime errors end the program: the support library reports them through the report routine
// that the program installed, and never returns.

// Codes that the program raises.
inline constexpr int kErrorPositionAboveCount = 1;
inline constexpr int kErrorNotNumeric = 2;
inline constexpr int kErrorPositionBelowOne = 4;

// Reports the runtime error with this code and its standard message.
[[noreturn]] void RaiseRuntimeError(int code);

// Reports a failure of the support library itself (code 0) with its own message.
[[noreturn]] void ReportRuntimeFailure(std::string_view message);

// Tells the user about a runtime error (code 0 for a failure of the support library itself) and
// ends the process. A report that returns anyway (a test's, which throws instead) is followed by
// the end of the process.
using RuntimeErrorReport = void (*)(int code, std::string_view message);

// Installs the program's report, once at start, before any other thread runs. Until a program
// installs one, reports go to standard error (ReportOnStandardError).
void SetRuntimeErrorReport(RuntimeErrorReport report);

// The report of console programs: the report text on standard error, then exit code -1, as
// after the report box of a window program.
[[noreturn]] void ReportOnStandardError(int code, std::string_view message);

// The standard message for a code, or "" for a code without one.
std::string_view RuntimeErrorMessage(int code);

// The text of the report box: "运行时出错!", then the code part unless code is 0,
// then the message part unless message is empty. Lines end in CR LF.
std::string RuntimeErrorReportText(int code, std::string_view message);
