#include "cli/input/named_input.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "cli/report/progress_line.h"
#include "runtime/copy_buffer.h"
#include "runtime/input_parts.h"
#include "runtime/opened_input.h"

namespace {

// The chunk that the inputs of a run share, allocated at the first and never cleared: reading a
// thousand small files costs no allocation. A reading that starts while another holds the chunk
// (only a take that reads again would) gets a chunk of its own.
class SharedChunk {
  public:
    SharedChunk() : held_(Take()) {}
    SharedChunk(const SharedChunk&) = delete;
    SharedChunk& operator=(const SharedChunk&) = delete;
    ~SharedChunk() { Spare().emplace(std::move(held_)); }

    std::span<std::uint8_t> Bytes() const { return held_.Bytes(); }

  private:
    static std::optional<CopyBuffer>& Spare() {
        thread_local std::optional<CopyBuffer> spare;
        return spare;
    }

    static CopyBuffer Take() {
        std::optional<CopyBuffer>& spare = Spare();
        if (!spare) {
            return CopyBuffer(kInputChunkSize);
        }
        CopyBuffer chunk = std::move(*spare);
        spare.reset();
        return chunk;
    }

    CopyBuffer held_;
};

OpenedInput Open(const std::string& name) {
    return name == "-" ? OpenedInput::StandardInput() : OpenedInput(name);
}

InputReading FailureOf(const OpenedInput& input) {
    return {input.FailureReason(), input.Missing()};
}

InputReading ReadInOrder(OpenedInput& input, std::uint64_t skip,
                         const std::function<bool(std::span<const std::uint8_t>)>& take) {
    const SharedChunk chunk;
    if (std::string failure = input.Skip(skip, chunk.Bytes()); !failure.empty()) {
        return {failure};
    }
    const std::optional<std::uint64_t> length = input.Length();
    ProgressLine progress(length ? std::optional(*length - std::min(*length, skip)) : std::nullopt);
    for (;;) {
        const OpenedInput::Reading reading = input.Read(chunk.Bytes());
        // A named file whose length at its end is not its length at the start was cut or added
        // to meanwhile: its checksum would be of no version of it. The lengths are compared, not
        // the bytes counted, as files of /proc and /sys hold other counts than their lengths.
        if (reading.count == 0 && reading.failureReason.empty() && !input.IsStandardInput() &&
            input.Length() != length) {
            return {kChangedWhileRead};
        }
        if (reading.count == 0) {
            return {reading.failureReason};
        }
        progress.Advance(reading.count);
        if (!take(chunk.Bytes().first(reading.count))) {
            return {};
        }
    }
}

// Checksums the parts of a large cached file at once, when they pay: the first part goes
// straight into sums, every other into a part of its own from zero registers, on the part's own
// thread; those are joined in order afterwards.
template <class Sums>
std::optional<InputReading> FeedInParts(const OpenedInput& input, PartSizes sizes, Sums& sums) {
    std::vector<Sums> parts(kMostInputParts, sums.PartToJoin());
    sizes.alignment = sums.PartAlignment();
    // The parts go at one pace: the first one's progress stands for all of them.
    ProgressLine progress(input.Length());
    const std::optional<PartedReading> parted =
        ReadInParts(input, sizes, [&](FilePart part, std::span<const std::uint8_t> bytes) {
            if (part.index == 0) {
                progress.Advance(bytes.size() * part.count);
                sums.Update(bytes);
            } else {
                parts[part.index].Update(bytes);
            }
        });
    if (!parted) {
        return std::nullopt;
    }
    for (std::size_t part = 1; part < parted->lengths.size(); ++part) {
        sums.Join(parts[part]);
    }
    return InputReading{parted->failureReason};
}

template <class Sums>
InputReading Feed(const std::string& name, Sums& sums, const PartSizes& sizes) {
    OpenedInput input = Open(name);
    if (!input.IsOpen()) {
        return FailureOf(input);
    }
    if (std::optional<InputReading> parted = FeedInParts(input, sizes, sums)) {
        return *parted;
    }
    return ReadInOrder(input, 0, [&](std::span<const std::uint8_t> bytes) {
        sums.Update(bytes);
        return true;
    });
}

}  // namespace

InputReading ReadInput(const std::string& name, std::uint64_t skip,
                       const std::function<bool(std::span<const std::uint8_t>)>& take) {
    OpenedInput input = Open(name);
    if (!input.IsOpen()) {
        return FailureOf(input);
    }
    return ReadInOrder(input, skip, take);
}

InputReading ReadInput(const std::string& name,
                       const std::function<void(std::span<const std::uint8_t>)>& take) {
    return ReadInput(name, 0, [&](std::span<const std::uint8_t> bytes) {
        take(bytes);
        return true;
    });
}

InputReading FeedInput(const std::string& name, Checksummer& checksummer, const PartSizes& sizes) {
    return Feed(name, checksummer, sizes);
}

InputReading FeedInput(const std::string& name, TrailerSplit& split, const PartSizes& sizes) {
    return Feed(name, split, sizes);
}
