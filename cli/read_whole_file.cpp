#include "cli/read_whole_file.h"

#include <cstdint>
#include <cstdio>

#include "runtime/console_text.h"

namespace {

WholeFile ReadAll(std::FILE* stream) {
    WholeFile file;
    std::uint8_t chunk[64 * 1024];
    StreamReading reading;
    do {
        reading = ReadStream(stream, chunk);
        file.bytes.append(reinterpret_cast<const char*>(chunk), reading.count);
    } while (reading.count == sizeof chunk);
    file.error = reading.failureReason;
    return file;
}

}  // namespace

WholeFile ReadWholeFile(const std::string& name) {
    if (name == "-") {
        SetStdinBinary();
        return ReadAll(stdin);
    }
    const FileForReading opened = OpenForReading(name);
    if (opened.stream == nullptr) {
        return {{}, opened.failureReason};
    }
    WholeFile file = ReadAll(opened.stream);
    std::fclose(opened.stream);
    return file;
}
