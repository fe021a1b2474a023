#pragma once

#include <string_view>

// Everything quilmar-crc prints goes through here, as UTF-8 text (runtime/console_text.h).
//
// Output is what scripts keep, so every write to it is checked: when one fails, the program
// says "quilmar-crc: write error: REASON" on standard error and ends with status 1.
void PrintOut(std::string_view text);

// Messages on standard error; a failure there is ignored, since nothing is left to tell.
void PrintErr(std::string_view text);

// Writes out what the output still holds, with the same check; call before a normal exit.
void FinishOutput();
