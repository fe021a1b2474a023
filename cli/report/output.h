#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Everything quilmar-crc prints goes through here, as UTF-8 text (runtime/console_text.h).
//
// Output is what scripts keep, so every write to it is checked: when one fails, the program
// says "quilmar-crc: write error: REASON" on standard error and ends with status 1.
void PrintOut(std::string_view text);

// Bytes on standard output, as they are, checked as text is.
void PrintBytesOut(std::span<const std::uint8_t> bytes);

// Messages on standard error; a failure there is ignored, since nothing is left to tell.
void PrintErr(std::string_view text);

// A line of the program's own on standard error: "quilmar-crc: MESSAGE".
void ReportMessage(std::string_view message);

// What went wrong with one input, list or file: "quilmar-crc: SUBJECT: MESSAGE", the subject
// escaped as lines of results show names (formats/checksum_line.h).
void ReportProblem(std::string_view subject, std::string_view message);

// Writes out what the output still holds, with the same check; call before a normal exit.
void FinishOutput();

// What an input or the program is told when memory runs out.
inline constexpr std::string_view kNotEnoughMemory = "not enough memory to read it";

// A count with the noun that agrees with it: "1 byte", "2 bytes".
std::string Counted(std::uint64_t count, std::string_view one, std::string_view many);
