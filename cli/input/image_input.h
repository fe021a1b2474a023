#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cli/input/checksummer.h"
#include "cli/input/second_reading.h"
#include "cli/input/whole_file_writer.h"
#include "cli/options/firmware_options.h"
#include "formats/image_span.h"
#include "formats/memory_image.h"

// An input read as the firmware image options ask (cli/firmware_options.h): a binary file from
// its offsets or a record file as the memory it describes, checksummed over the selected span;
// with --insert, with what the copy that stores the checksum is made from (cli/image_copy.h).
struct ImageInput {
    std::string problem;  // empty when the input was read
    std::string subject;  // whom the problem names: the file, or "FILE:LINE" in a record file
    ImageSpan span;
    FillReport filled;

    // For --insert:
    std::uint64_t end = 0;                  // a binary's size, or the record file's image's end
    MemoryImage image;                      // of a record file
    std::unique_ptr<WholeFileWriter> copy;  // a binary copied to OUT while it was read
    std::unique_ptr<SecondReading> again;   // an input read again to write its copy
};

// Reads the input called name ("-" for standard input), feeding the span to checksummer: the
// bytes it holds, and the fill byte for every address it leaves unwritten. A binary file is
// streamed, and only its range read unless it is copied for --insert.
ImageInput ReadImageInput(const std::string& name, const FirmwareOptions& options,
                          Checksummer& checksummer);
