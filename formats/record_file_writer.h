#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "formats/insert_checksum.h"
#include "formats/memory_image.h"
#include "formats/record.h"
#include "formats/record_file.h"

// Writing a record file again from its memory image, in the layout of the file it was read from.

// Where text goes as it is written.
using TextSink = std::function<void(std::string_view text)>;

// Writes the record file whose text is layout with the bytes that image holds now, image having
// been read from layout and given the checksum's bytes on the addresses it holds since: every
// data record with the bytes of its addresses, encoded anew where they changed, and new records
// for plan's added runs right before the S-record count, which counts them too, or else before
// the end record. Every other line is
// copied as it is, in the line break of the first. Returns the reason when the text cannot carry
// the new records, else an empty string.
std::string WriteRecordFile(const TextSource& layout, RecordFormat format, const MemoryImage& image,
                            const InsertionPlan& plan, const TextSink& write);
