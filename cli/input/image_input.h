#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/input/checksummer.h"
#include "cli/input/second_reading.h"
#include "cli/input/whole_file_writer.h"
#include "cli/options/firmware_options.h"
#include "formats/elf_file.h"
#include "formats/image_regions.h"
#include "formats/image_span.h"
#include "formats/memory_image.h"

// An input read as the firmware image options ask (cli/firmware_options.h): a binary file from
// its offsets, or a record or ELF file as the memory it describes, checksummed over the selected
// span;
// with --insert, with what the copy that stores the checksum is made from (cli/image_copy.h).
struct ImageInput {
    std::string problem;  // empty when the input was read
    std::string subject;  // whom the problem names: the file, or "FILE:LINE" in a record file
    ImageSpan span;
    FillReport filled;
    std::vector<ImageOrigin> origins;  // of a record or ELF file's image

    // For --insert:
    std::uint64_t end = 0;         // a binary's size, or the record file's image's end
    MemoryImage image;             // of a record or ELF file
    std::optional<ElfLayout> elf;  // of an ELF file, whose bytes follow
    std::vector<std::uint8_t> elfFile;
    std::unique_ptr<WholeFileWriter> copy;  // a binary copied to OUT while it was read
    std::unique_ptr<SecondReading> again;   // an input read again to write its copy
};

// Reads the input called name ("-" for standard input), feeding the span to checksummer: the
// bytes it holds, and the fill byte for every address it leaves unwritten. A binary file is
// streamed, and only its range read unless it is copied for --insert: a large range of a cached
// file in parts on every core. A named file that starts
// as an ELF file does is read as ELF without --elf too, with a line on standard error that says
// so.
ImageInput ReadImageInput(const std::string& name, const FirmwareOptions& options,
                          Checksummer& checksummer);
