#include "cli/input/named_input.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "cli/report/progress_line.h"

namespace {

// The progress line of one reading, shown from its start to its end.
class ShownProgress {
  public:
    ReadingProgress Watch() {
        return {[this](std::optional<std::uint64_t> total) { line_.emplace(total); },
                [this](std::uint64_t count) { line_->Advance(count); }};
    }

  private:
    std::optional<ProgressLine> line_;
};

template <class Consumer>
InputReading Feed(const std::string& name, Consumer& consumer, const PartSizes& sizes,
                  FileSpan span = {}) {
    ShownProgress shown;
    return FeedNamedInput(name, consumer, sizes, shown.Watch(), span);
}

}  // namespace

InputReading ReadInput(const std::string& name, std::uint64_t skip,
                       const std::function<bool(std::span<const std::uint8_t>)>& take) {
    ShownProgress shown;
    return ReadNamedInput(name, skip, take, shown.Watch());
}

InputReading ReadInputAhead(const std::string& name, const AheadPrepare& prepare,
                            const PreparedTake& take, const AheadSizes& sizes) {
    OpenedInput input = OpenNamedInput(name);
    if (!input.IsOpen()) {
        return {input.FailureReason(), input.Missing()};
    }
    ShownProgress shown;
    const ReadingProgress progress = shown.Watch();
    bool begun = false;
    const std::optional<std::string> ahead = ReadAhead(
        input, sizes, prepare, [&](std::size_t slot, std::span<const std::uint8_t> bytes) {
            if (!std::exchange(begun, true)) {
                progress.begin(input.Length());
            }
            progress.advance(bytes.size());
            return take(slot, bytes);
        });
    if (ahead) {
        return {*ahead};
    }
    return ReadInOrder(
        input, 0, [&](std::span<const std::uint8_t> bytes) { return take(std::nullopt, bytes); },
        progress);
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

InputReading FeedInputSpan(const std::string& name, FileSpan span, Checksummer& checksummer,
                           const PartSizes& sizes) {
    return Feed(name, checksummer, sizes, span);
}

InputReading FeedInput(const std::string& name, TrailerSplit& split, const PartSizes& sizes) {
    return Feed(name, split, sizes);
}

InputReading FeedSample(const std::string& name, CrcSampleScan& scan, const PartSizes& sizes,
                        const std::function<void(std::span<const std::uint8_t>)>& inOrder) {
    ShownProgress shown;
    OpenedInput input = OpenNamedInput(name);
    if (!input.IsOpen()) {
        return {input.FailureReason(), input.Missing()};
    }
    // Read in parts, a file has the length it had when opened, or fails.
    if (const std::optional<std::uint64_t> length = input.Length()) {
        CrcSampleScan ofLength = CrcSampleScan::OfLength(*length);
        if (std::optional<InputReading> parted =
                ReadIntoParts(input, sizes, ofLength, shown.Watch())) {
            scan = std::move(ofLength);
            return *parted;
        }
    }
    const auto take = [&](std::span<const std::uint8_t> bytes) {
        inOrder(bytes);
        return true;
    };
    return ReadInOrder(input, 0, take, shown.Watch());
}

bool IsRegularFile(const std::string& name) {
    std::error_code error;
    const std::filesystem::path path(std::u8string(name.begin(), name.end()));
    return std::filesystem::is_regular_file(path, error) && !error;
}
