#pragma once

#include <string>
#include <string_view>

// Runtime errors end the program: the support library reports them and never returns.
// Each program links exactly one implementation of the two reporting routines
// (the Windows message box, the console, or a test double).

// Codes that the program raises.
inline constexpr int kErrorPositionAboveCount = 1;
inline constexpr int kErrorNotNumeric = 2;
inline constexpr int kErrorPositionBelowOne = 4;

// Reports the runtime error with this code and its standard message.
[[noreturn]] void RaiseRuntimeError(int code);

// Reports a failure of the support library itself (code 0) with its own message.
[[noreturn]] void ReportRuntimeFailure(std::string_view message);

// The standard message for a code, or "" for a code without one.
std::string_view RuntimeErrorMessage(int code);

// The text of the report box: "运行时出错!", then the code part unless code is 0,
// then the message part unless message is empty. Lines end in CR LF.
std::string RuntimeErrorReportText(int code, std::string_view message);
