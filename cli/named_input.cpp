#include "cli/named_input.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "cli/progress_line.h"
#include "runtime/console_text.h"
#include "runtime/file_streams.h"
#include "runtime/stream_facts.h"

namespace {

// Small enough to stay in the CPU's second-level cache between the copy out of the page
// cache and the checksum over it; large enough that system calls cost nothing.
constexpr std::size_t kChunkSize = std::size_t{256} << 10;

}  // namespace

InputReading ReadInput(const std::string& name, std::uint64_t skip,
                       const std::function<bool(std::span<const std::uint8_t>)>& take) {
    std::vector<std::uint8_t> chunk(kChunkSize);
    const FileForReading opened =
        name == "-" ? FileForReading{stdin, {}, false} : OpenForReading(name);
    if (opened.stream == nullptr) {
        return {opened.failureReason, opened.missing};
    }
    if (opened.stream == stdin) {
        SetStdinBinary();
    }
    const std::optional<std::uint64_t> size = RegularFileSize(opened.stream);
    ProgressLine progress(size ? std::optional(*size - std::min(*size, skip)) : std::nullopt);
    InputReading reading{ReadToEnd(opened.stream, skip, chunk, [&](auto bytes) {
        progress.Advance(bytes.size());
        return take(bytes);
    })};
    if (opened.stream != stdin) {
        std::fclose(opened.stream);
    }
    return reading;
}

InputReading ReadInput(const std::string& name,
                       const std::function<void(std::span<const std::uint8_t>)>& take) {
    return ReadInput(name, 0, [&](std::span<const std::uint8_t> bytes) {
        take(bytes);
        return true;
    });
}
