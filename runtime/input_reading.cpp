#include "runtime/input_reading.h"

#include <algorithm>
#include <utility>

#include "runtime/copy_buffer.h"

namespace {

// The chunk that the inputs read on a thread share, allocated at the first and never cleared:
// reading a thousand small files costs no allocation. A reading that starts while another holds
// the chunk (only a take that reads again would) gets a chunk of its own.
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

}  // namespace

OpenedInput OpenNamedInput(const std::string& name) {
    return name == "-" ? OpenedInput::StandardInput() : OpenedInput(name);
}

InputReading ReadInOrder(OpenedInput& input, std::uint64_t skip, const OrderedTake& take,
                         const ReadingProgress& progress) {
    const SharedChunk chunk;
    return ReadInOrder(input, chunk.Bytes(), skip, take, progress);
}

InputReading ReadInOrder(OpenedInput& input, std::span<std::uint8_t> buffer, std::uint64_t skip,
                         const OrderedTake& take, const ReadingProgress& progress) {
    if (std::string failure = input.Skip(skip, buffer); !failure.empty()) {
        return {failure};
    }
    const std::optional<std::uint64_t> length = input.Length();
    const std::optional<std::uint64_t> expected =
        length ? std::optional(*length - std::min(*length, skip)) : std::nullopt;
    progress.begin(expected);
    std::uint64_t count = 0;
    for (;;) {
        const OpenedInput::Reading reading = input.Read(buffer);
        // A named file whose length at its end is not its length at the start was cut or added
        // to meanwhile: its result would be of no version of it. The lengths are compared, not
        // the bytes counted, as files of /proc and /sys hold other counts than their lengths;
        // only where the count is not the length, so that a small file costs no more calls.
        if (reading.count == 0 && reading.failureReason.empty() && !input.IsStandardInput() &&
            count != expected && input.CurrentLength() != length) {
            return {kChangedWhileRead};
        }
        if (reading.count == 0) {
            return {reading.failureReason};
        }
        count += reading.count;
        progress.advance(reading.count);
        if (!take(buffer.first(reading.count))) {
            return {};
        }
    }
}

InputReading ReadNamedInput(const std::string& name, std::uint64_t skip, const OrderedTake& take,
                            const ReadingProgress& progress) {
    OpenedInput input = OpenNamedInput(name);
    if (!input.IsOpen()) {
        return {input.FailureReason(), input.Missing()};
    }
    return ReadInOrder(input, skip, take, progress);
}
