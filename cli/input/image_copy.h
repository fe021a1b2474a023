#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "cli/input/image_input.h"
#include "cli/options/firmware_options.h"
#include "formats/elf_file.h"
#include "formats/insert_checksum.h"

// The copy of a firmware input that --insert writes to -o OUT: planned once the checksum is
// known, then written from what reading the input gathered (cli/image_input.h).

// Where value goes in the copy of the input called name, or the problem that keeps it out of
// OUT, found before anything is written under OUT's name.
std::variant<InsertionPlan, std::string> PlanCopy(const std::string& name, const ImageInput& input,
                                                  std::uint32_t value,
                                                  const FirmwareOptions& options);

// Writes the copy as plan says to OUT, or to standard output for "-". Returns the problem,
// else an empty string.
std::string WriteCopy(ImageInput& input, const InsertionPlan& plan, const FirmwareOptions& options);
