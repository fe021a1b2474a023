// The bench's own stand-in for the support library's API, linked in its place: POSIX files, and
// a window that is only the texts the program writes.
#include "bench/posix_runtime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "runtime/files.h"
#include "runtime/message_box.h"
#include "runtime/units.h"
#include "tests/support/waiting_window.h"

namespace {

std::map<FileNumber, int> openFiles;
FileNumber lastNumber = 0;
std::map<std::string, std::string, std::less<>> unitTexts;
std::string confirmedPath;

int DescriptorOf(FileNumber file) {
    const auto found = openFiles.find(file);
    return found == openFiles.end() ? -1 : found->second;
}

FileReading ReadDescriptor(int descriptor, std::span<std::uint8_t> destination) {
    FileReading reading;
    while (descriptor >= 0 && reading.count < destination.size()) {
        const ssize_t got = read(descriptor, destination.data() + reading.count,
                                 destination.size() - reading.count);
        if (got < 0) {
            reading.failureReason = std::strerror(errno);
            break;
        }
        if (got == 0) {
            break;
        }
        reading.count += static_cast<std::size_t>(got);
    }
    return reading;
}

std::string Key(std::string_view unit, int property) {
    return std::string(unit) + "#" + std::to_string(property);
}

}  // namespace

FileOpening OpenFileForReading(std::string_view path) {
    const int descriptor = open(std::string(path).c_str(), O_RDONLY);
    if (descriptor < 0) {
        return {0, std::strerror(errno)};
    }
    openFiles[++lastNumber] = descriptor;
    return {lastNumber, {}};
}

std::int64_t FileLength(FileNumber file) {
    struct stat status {};
    const int descriptor = DescriptorOf(file);
    return descriptor < 0 || fstat(descriptor, &status) != 0 ? -1 : status.st_size;
}

void MoveToFileStart(FileNumber file) {
    if (const int descriptor = DescriptorOf(file); descriptor >= 0) {
        lseek(descriptor, 0, SEEK_SET);
    }
}

FileReading ReadFileBytes(FileNumber file, std::span<std::uint8_t> destination) {
    return ReadDescriptor(DescriptorOf(file), destination);
}

void CloseFile(FileNumber file) {
    if (const int descriptor = DescriptorOf(file); descriptor >= 0) {
        close(descriptor);
        openFiles.erase(file);
    }
}

std::string GetTextProperty(std::string_view unit, int property) {
    const auto found = unitTexts.find(Key(unit, property));
    return found == unitTexts.end() ? std::string() : found->second;
}

void SetTextProperty(std::string_view unit, int property, std::string_view text) {
    unitTexts[Key(unit, property)] = text;
}

bool ShowDialog(std::string_view unit) {
    unitTexts[Key(unit, kDialogFileName)] = confirmedPath;
    return true;
}

void ShowMessageBox(std::string_view text, int) {
    std::fprintf(stderr, "message box: %.*s\n", static_cast<int>(text.size()), text.data());
}

std::int32_t GetNumberProperty(std::string_view, int) {
    return 0;
}

void SetNumberProperty(std::string_view, int, std::int32_t) {}

// The long work's platform: the file handed over as its descriptor, and a window that only
// waits.
namespace {

int workFile = -1;

void HandOverFile(FileNumber file) {
    if (auto node = openFiles.extract(file)) {
        workFile = node.mapped();
    }
}

void TakeBackFile(FileNumber file) {
    if (workFile >= 0) {
        openFiles[file] = workFile;
        workFile = -1;
    }
}

FileReading ReadWorkFile(std::span<std::uint8_t> destination) {
    return ReadDescriptor(workFile, destination);
}

bool ServeWindowFor(std::int32_t milliseconds) {
    ServeWaitingWindow(milliseconds);
    return true;
}

void DiscardQueuedInput() {}

void EndProgramNow() {
    std::_Exit(0);
}

}  // namespace

void ConfirmInDialog(std::string_view path) {
    confirmedPath = path;
}

const FileWorkPlatform kPosixFileWork{
    .handOverFile = HandOverFile,
    .takeBackFile = TakeBackFile,
    .workerStarted = [] {},
    .readWorkFile = ReadWorkFile,
    .interruptRead = [] {},
    .serveWindowFor = ServeWindowFor,
    .discardQueuedInput = DiscardQueuedInput,
    .wakeWindowThread = WakeWaitingWindow,
    .endProgramNow = EndProgramNow,
};
