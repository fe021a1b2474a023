#include "app/result_checksum.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "app/compare_texts.h"
#include "app/file_kind.h"
#include "app/results_texts.h"
#include "core/crc32.h"
#include "core/crc_engine.h"
#include "core/related_checksums.h"
#include "runtime/file_work.h"
#include "runtime/input_reading.h"

namespace {

// How reading a row's file ended.
struct RowReading {
    std::string failureReason;  // empty when the whole file was read, else why not
    bool stopped = false;       // the work was asked to stop before the end
};

// Hands the bytes of the open input to take in order, through chunk, stopping between two reads
// when the work is asked to.
RowReading ReadWhole(OpenedInput& input, std::span<std::uint8_t> chunk, const OrderedTake& take) {
    std::uint64_t done = 0;
    bool stopped = false;
    const InputReading reading =
        ReadInOrder(input, chunk, 0, [&](std::span<const std::uint8_t> bytes) {
            take(bytes);
            done += bytes.size();
            stopped = !ContinueWork(static_cast<std::int64_t>(done));
            return !stopped;
        });
    if (!reading.error.empty()) {
        // A read that the stop interrupted fails, but nothing went wrong with the file.
        stopped = !ContinueWork(static_cast<std::int64_t>(done));
        return {stopped ? std::string() : reading.error, stopped};
    }
    return {{}, stopped};
}

// Reads the file at path again from its first byte into take: for what the first reading found
// it to be.
RowReading ReadAgain(const std::string& path, std::span<std::uint8_t> chunk,
                     const OrderedTake& take) {
    OpenedInput input(path);
    if (!input.IsOpen()) {
        return {input.FailureReason()};
    }
    return ReadWhole(input, chunk, take);
}

// Fills destination from input until it is full or the input ends, as the kind's reading wants.
FileReading ReadFull(OpenedInput& input, std::span<std::uint8_t> destination) {
    std::size_t count = 0;
    while (count < destination.size()) {
        OpenedInput::Reading reading = input.Read(destination.subspan(count));
        if (!reading.failureReason.empty()) {
            return {count, std::move(reading.failureReason)};
        }
        if (reading.count == 0) {
            break;
        }
        count += reading.count;
    }
    return {count, {}};
}

FileKind KindOfPath(const std::string& path, std::int64_t length) {
    OpenedInput input(path);
    if (!input.IsOpen()) {
        FileKind kind;
        kind.readFailure = input.FailureReason();
        return kind;
    }
    return KindOfSource(
        {length,
         [&input](std::span<std::uint8_t> destination) { return ReadFull(input, destination); },
         ContinueWork});
}

// Which related checksum of the file the listed value is, read again; empty when none is, or
// when the file no longer gives the computed checksum.
std::string RelatedDetail(const ResultRow& row, std::span<std::uint8_t> chunk) {
    RelatedChecksummer checksummer;
    const RowReading reading = ReadAgain(row.path, chunk, [&](std::span<const std::uint8_t> bytes) {
        checksummer.Update(bytes);
        return true;
    });
    const RelatedChecksums sums = checksummer.Finish();
    if (!reading.failureReason.empty() || reading.stopped ||
        sums.Of(RelatedModel::kMpeg2) != *row.crc) {
        return {};
    }
    const std::optional<RelatedModel> related = RelatedModelMatching(sums, *row.listed);
    return related ? RelatedListedDetail(RelatedWording(*related, sums.length)) : "";
}

// The first bytes of a file as they pass, for its kind.
class Head {
  public:
    void Keep(std::span<const std::uint8_t> bytes) {
        const std::size_t count = std::min(bytes.size(), bytes_.size() - size_);
        std::memcpy(bytes_.data() + size_, bytes.data(), count);
        size_ += count;
    }

    std::span<const std::uint8_t> Bytes() const { return std::span(bytes_).first(size_); }

  private:
    std::array<std::uint8_t, kKindHeadSize> bytes_{};
    std::size_t size_ = 0;
};

}  // namespace

RowComputer::RowComputer() : chunk_(kInputChunkSize) {}

bool RowComputer::Compute(ResultRow& row) {
    if (!ContinueWork(0)) {
        row.status = RowStatus::kStopped;
        return false;
    }
    std::uint32_t crc = kCrcStart;
    Head head;
    RowReading reading;
    {
        OpenedInput input(row.path);
        if (!input.IsOpen()) {
            row.status = RowStatus::kUnreadable;
            row.detail = input.FailureReason();
            return true;
        }
        row.size = input.Length() ? static_cast<std::int64_t>(*input.Length()) : -1;
        reading = ReadWhole(input, chunk_, [&](std::span<const std::uint8_t> bytes) {
            head.Keep(bytes);
            crc = MsbCrcUpdate(crc, bytes);
            return true;
        });
    }
    FileKind kind;
    if (!reading.stopped && reading.failureReason.empty() &&
        KindOfFileHead(head.Bytes()) != FileKindName::kPlain) {
        kind = KindOfPath(row.path, row.size);
    }
    if (reading.stopped || kind.stopped) {
        row.status = RowStatus::kStopped;
        return false;
    }
    if (!reading.failureReason.empty()) {
        row.status = RowStatus::kUnreadable;
        row.detail = reading.failureReason;
        return true;
    }
    row.crc = crc;
    row.kind = kind.text;
    if (kind.failed) {
        // A bad section CRC fails the stream whatever the file's own checksum.
        row.status = RowStatus::kFailed;
    } else if (!row.listed) {
        row.status = RowStatus::kComputed;
    } else if (*row.listed == crc) {
        row.status = RowStatus::kOk;
    } else {
        row.status = RowStatus::kFailed;
        row.detail = RelatedDetail(row, chunk_);
    }
    return true;
}
