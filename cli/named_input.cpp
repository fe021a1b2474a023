#include "cli/named_input.h"

#include <vector>

#include "runtime/console_text.h"
#include "runtime/file_streams.h"

namespace {

// Small enough to stay in the CPU's second-level cache between the copy out of the page
// cache and the checksum over it; large enough that system calls cost nothing.
constexpr std::size_t kChunkSize = std::size_t{256} << 10;

}  // namespace

InputReading ReadInput(const std::string& name, std::uint64_t skip,
                       const std::function<bool(std::span<const std::uint8_t>)>& take) {
    std::vector<std::uint8_t> chunk(kChunkSize);
    if (name == "-") {
        SetStdinBinary();
        return {ReadToEnd(stdin, skip, chunk, take)};
    }
    const FileForReading opened = OpenForReading(name);
    if (opened.stream == nullptr) {
        return {opened.failureReason, opened.missing};
    }
    InputReading reading{ReadToEnd(opened.stream, skip, chunk, take)};
    std::fclose(opened.stream);
    return reading;
}

InputReading ReadInput(const std::string& name,
                       const std::function<void(std::span<const std::uint8_t>)>& take) {
    return ReadInput(name, 0, [&](std::span<const std::uint8_t> bytes) {
        take(bytes);
        return true;
    });
}
