#include "app/file_kind.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <utility>
#include <variant>

#include "app/file_kind_text.h"
#include "app/image_kind.h"
#include "app/kind_reader.h"
#include "app/stream_kind.h"
#include "formats/elf_file.h"
#include "formats/intel_hex.h"
#include "formats/srec.h"
#include "formats/ts_reader.h"
#include "formats/ts_sync.h"
#include "runtime/file_work.h"

namespace {

// The first line of a text, without blanks around it.
std::string_view FirstLine(std::span<const std::uint8_t> head) {
    const std::string_view text(reinterpret_cast<const char*>(head.data()), head.size());
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t start = std::min(text.find_first_not_of(kBlanks), text.size());
    std::string_view line = text.substr(start, text.find('\n', start) - start);
    return line.substr(0, line.find_last_not_of(kBlanks) + 1);
}

bool StartsAsIntelHex(std::string_view line) {
    IntelHexState state;
    return line.starts_with(':') &&
           std::holds_alternative<Record>(DecodeIntelHexRecord(line, state));
}

bool StartsAsSrec(std::string_view line) {
    return line.starts_with('S') && std::holds_alternative<Record>(DecodeSrecRecord(line));
}

// The kind that the first bytes of a file show; atEnd when they are the whole file. A stream
// starts with its first packet: a steady sync further in is a coincidence in other data.
FileKindName KindOfHead(std::span<const std::uint8_t> head, bool atEnd) {
    if (LooksLikeElf(head)) {
        return FileKindName::kElf;
    }
    const SyncSearch sync = FindSteadySync(head, kPacketLayouts, atEnd);
    if (sync.found && sync.found->packetStart == 0) {
        return FileKindName::kTransportStream;
    }
    const std::string_view line = FirstLine(head);
    if (StartsAsIntelHex(line)) {
        return FileKindName::kIntelHex;
    }
    if (StartsAsSrec(line)) {
        return FileKindName::kSrec;
    }
    return FileKindName::kPlain;
}

void JudgeImage(std::span<const std::uint8_t> first, KindReader& reader, FileKind& kind) {
    auto read = ReadImageFacts(kind.name, first, reader);
    if (const auto* problem = std::get_if<std::string>(&read)) {
        kind.text = KindProblemText(kind.name, *problem);
        // A file too large to be read as an image is not judged, and so not found wrong.
        kind.failed = *problem != kTooLargeForAnImage;
        return;
    }
    kind.image = std::get<ImageFacts>(read);
    kind.text = ImageText(kind.name, *kind.image);
}

void JudgeStream(std::span<const std::uint8_t> first, KindReader& reader, FileKind& kind) {
    kind.stream = ReadStreamFacts(first, reader);
    if (!kind.stream) {
        kind.name = FileKindName::kPlain;
        return;
    }
    kind.text = StreamText(*kind.stream);
    kind.failed = std::ranges::any_of(kind.stream->tables,
                                      [](const TableCounts& table) { return table.crcBad != 0; });
}

FileKind Unreadable(FileKindName name, std::string reason) {
    FileKind kind;
    kind.name = name;
    kind.readFailure = std::move(reason);
    return kind;
}

}  // namespace

FileKind KindOfSource(const KindSource& source) {
    KindReader reader(source);
    const std::span<const std::uint8_t> first = reader.Next();
    FileKind kind;
    kind.name = KindOfFileHead(first.first(std::min(first.size(), kKindHeadSize)));
    if (kind.name == FileKindName::kTransportStream) {
        JudgeStream(first, reader, kind);
    } else if (kind.name != FileKindName::kPlain) {
        JudgeImage(first, reader, kind);
    }
    if (reader.Stopped()) {
        FileKind stopped;
        stopped.stopped = true;
        return stopped;
    }
    if (!reader.Failure().empty()) {
        return Unreadable(kind.name, reader.Failure());
    }
    return kind;
}

FileKindName KindOfFileHead(std::span<const std::uint8_t> head) {
    return KindOfHead(head, head.size() < kKindHeadSize);
}

FileKindName KindOfOpenFileStart(FileNumber file) {
    std::array<std::uint8_t, kKindHeadSize> head;
    MoveToFileStart(file);
    const FileReading reading = ReadFileBytes(file, head);
    MoveToFileStart(file);
    return KindOfFileHead(std::span(head).first(reading.count));
}

FileKind KindOfFile(std::string_view path) {
    const FileOpening opening = OpenFileForReading(path);
    if (opening.number == 0) {
        return Unreadable(FileKindName::kPlain, opening.failureReason);
    }
    const KindSource source{FileLength(opening.number),
                            [&](std::span<std::uint8_t> destination) {
                                return ReadFileBytes(opening.number, destination);
                            },
                            [](std::int32_t) { return true; }};
    FileKind kind = KindOfSource(source);
    CloseFile(opening.number);
    return kind;
}

FileKind KindOfOpenFile(FileNumber file, std::string_view cancelUnit,
                        void (*showProgress)(std::int32_t percent)) {
    const KindSource source{FileLength(file), ReadWorkFile, ContinueWork};
    MoveToFileStart(file);
    FileKind kind;
    RunFileWork(
        file, cancelUnit, [&] { kind = KindOfSource(source); },
        [&](std::int64_t percent) { showProgress(static_cast<std::int32_t>(percent)); });
    return kind;
}
