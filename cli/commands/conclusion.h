#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/input/checksummer.h"
#include "cli/options/options.h"
#include "cli/report/verdict.h"

// What quilmar-crc prints for one input once it has been read: the checksum line, the related
// checksums, or the verdict on --expect.

// An input as the output names it: a file (or "-") by its name; the bytes of --hex by no name
// in what they print and as "hex digits" in messages.
struct InputName {
    std::optional<std::string> file;  // nullopt for the bytes of --hex

    std::string Subject() const { return file.value_or("hex digits"); }
};

// Whether the related checksums that explain a mismatch with --expect come from a second reading
// of the file called name, on a mismatch alone: a regular file read whole can be read again, and
// its first reading then makes one pass over its bytes instead of three.
bool RereadsOnMismatch(const std::string& name, const Options& options);

// The related checksums are kept when they are printed or explain a mismatch that no second
// reading will explain.
Checksummer MakeChecksummer(const Options& options, bool rereadsOnMismatch = false);

// Prints what the options ask for an input that gave value. Returns false when the expected
// value did not match, which is explained on standard error.
bool Conclude(const InputName& input, std::uint32_t value, const Checksummer& checksummer,
              const Options& options);

// Conclude for --expect on a file that RereadsOnMismatch, whose first reading gave value: a
// mismatch reads it again for its related checksums, and a second reading that gives another
// value, or fails, is reported as a failed reading ("NAME: FAILED open or read").
bool ConcludeByRereading(const InputName& input, std::uint32_t value, const Options& options);

// For --expect: the verdict on an input that gave no value ("NAME: FAILED", "NAME: FAILED open or
// read"); nothing otherwise.
void ConcludeWithoutValue(const InputName& input, const Options& options, Outcome outcome);

// The lines of --related for one input: 8 upper-case hex digits, two blanks, the model's name
// and, for a file, two blanks and its name.
void PrintRelated(const RelatedChecksums& sums, const InputName& input);
