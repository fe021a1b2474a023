#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "cli/checksummer.h"
#include "cli/firmware_options.h"
#include "formats/image_span.h"

// An input read as the firmware image options ask (cli/firmware_options.h): a binary file from
// its offsets or a record file as the memory it describes, checksummed over the selected span;
// with --insert, ready to be written again with the checksum stored.
struct ImageInput {
    std::string problem;  // empty when the input was read
    std::string subject;  // whom the problem names: the file, or "FILE:LINE" in a record file
    ImageSpan span;
    FillReport filled;
    // For --insert: writes -o OUT with value stored; returns the problem, else "".
    std::function<std::string(std::uint32_t value)> insert;
};

// Reads the input called name ("-" for standard input), feeding the span to checksummer: the
// bytes it holds, and the fill byte for every address it leaves unwritten. A binary file is
// streamed, and only its range read unless it is copied for --insert.
ImageInput ReadImageInput(const std::string& name, const FirmwareOptions& options,
                          Checksummer& checksummer);
