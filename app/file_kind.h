#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/kind_reader.h"
#include "formats/image_span.h"
#include "formats/ts_reader.h"
#include "formats/ts_report.h"
#include "runtime/files.h"

// What a file is when it is more than bytes, told by its content whatever its name: a firmware
// record file or ELF file, whose memory image is what a chip holds, or a transport stream, whose
// table sections carry their own CRCs.

enum class FileKindName { kPlain, kIntelHex, kSrec, kElf, kTransportStream };

// The fill byte of the addresses an image leaves unwritten: erased flash reads FF.
inline constexpr std::uint8_t kImageFill = 0xFF;

// The memory image from its lowest written address to one past its highest.
struct ImageFacts {
    ImageSpan span;
    FillReport filled;    // of kImageFill
    std::uint32_t crc;    // CRC-32/MPEG-2 of the span
    std::uint32_t stm32;  // the STM32 unit's value over the span, a short last word padded with
                          // kImageFill
};

struct StreamFacts {
    std::size_t packetSize = 0;
    std::uint64_t packets = 0;
    std::vector<TableCounts> tables;     // by PID, then table id
    std::optional<BadSection> firstBad;  // the first section whose CRC is wrong
};

struct FileKind {
    FileKindName name = FileKindName::kPlain;
    std::optional<ImageFacts> image;    // for a record or ELF file that could be read whole
    std::optional<StreamFacts> stream;  // for a transport stream
    // What the file is, in a few words for a list: empty for a plain file. For a transport
    // stream, "188-byte packets, 372 sections, 1 bad CRC on PID 0x1000".
    std::string text;
    bool failed = false;      // a section's CRC is wrong, or the file is broken as what it is
    std::string readFailure;  // the system's reason when the file could not be read
    bool stopped = false;     // the user stopped the reading: nothing is known
};

// The first bytes that tell a file's kind: as many as a stream's sync is searched in.
inline constexpr std::size_t kKindHeadSize = kSyncSearchBytes;

// The kind that head, a file's first kKindHeadSize bytes or all of a shorter file, shows.
FileKindName KindOfFileHead(std::span<const std::uint8_t> head);

// What the file that source reads is, read from its first byte; source's keepGoing returning
// false stops it.
FileKind KindOfSource(const KindSource& source);

// The kind that the first bytes of the open file show, quickly: whether the whole file is one is
// known only once it is read. kPlain when it cannot be read. The file is moved back to its start.
FileKindName KindOfOpenFileStart(FileNumber file);

// The kind of the file at path, named in UTF-8, read from its first byte with the support
// library's file functions on the calling thread. Memory stays bounded whatever the file's
// size: a stream is read in chunks, and a record or ELF file larger than kLargestImageFile is
// not read as an image (text says so).
FileKind KindOfFile(std::string_view path);

// The same for the open file, as long work: off the UI thread, the percent done shown a few
// times a second when it takes longer than a moment, a click on cancelUnit stopping it.
FileKind KindOfOpenFile(FileNumber file, std::string_view cancelUnit,
                        void (*showProgress)(std::int32_t percent));
