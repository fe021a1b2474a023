// The files of the runtime double, and the file it hands to long work.
#include "tests/app/files_double.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "runtime/files.h"
#include "runtime/folder_entries.h"
#include "runtime/opened_input.h"
#include "tests/app/runtime_double.h"

namespace {

OpenFakeFile* Find(FileNumber file) {
    const auto found = runtime.openFiles.find(file);
    return found == runtime.openFiles.end() ? nullptr : &found->second;
}

struct BlockedRead {
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    bool released = false;
    bool interrupted = false;
} blockedRead;

// True when the read was interrupted rather than released.
bool WaitUntilReleased(bool interruptible) {
    std::unique_lock lock(blockedRead.mutex);
    blockedRead.waiting = true;
    blockedRead.changed.wait_for(lock, std::chrono::seconds(30), [interruptible] {
        return blockedRead.released || (interruptible && blockedRead.interrupted);
    });
    blockedRead.waiting = false;
    return std::exchange(blockedRead.interrupted, false);
}

FileReading ReadFake(OpenFakeFile& open, std::span<std::uint8_t> destination) {
    runtime.largestRead = std::max(runtime.largestRead, destination.size());
    const FakeFile& content = runtime.disk.at(open.path);
    if (content.readThrows) {
        throw std::bad_alloc();
    }
    if (open.position == content.blockPosition &&
        WaitUntilReleased(!content.blockIgnoresInterrupt)) {
        ++runtime.interruptedReads;
        return {0, std::string(kInterruptedReadReason)};
    }
    if (content.readTime.count() > 0) {
        std::this_thread::sleep_for(content.readTime);
    }
    if (!content.readFailure.empty() && open.position >= content.failurePosition) {
        return {0, content.readFailure};
    }
    const std::int64_t end = content.readable < 0 ? content.length : content.readable;
    const std::int64_t count =
        std::clamp<std::int64_t>(end - open.position, 0, std::ssize(destination));
    std::fill_n(destination.data(), count, 0);
    const std::int64_t stored =
        std::clamp<std::int64_t>(std::ssize(content.bytes) - open.position, 0, count);
    if (stored > 0) {
        std::memcpy(destination.data(), content.bytes.data() + open.position,
                    static_cast<std::size_t>(stored));
    }
    open.position += count;
    return {static_cast<std::size_t>(count), {}};
}

// Out of runtime.openFiles while long work runs, as the real library keeps it.
std::optional<OpenFakeFile> workFile;

}  // namespace

void ReleaseBlockedRead() {
    {
        const std::lock_guard lock(blockedRead.mutex);
        blockedRead.released = true;
    }
    blockedRead.changed.notify_all();
}

void InterruptFakeRead() {
    {
        const std::lock_guard lock(blockedRead.mutex);
        blockedRead.interrupted = blockedRead.waiting;
    }
    blockedRead.changed.notify_all();
}

bool ReadIsBlocked() {
    const std::lock_guard lock(blockedRead.mutex);
    return blockedRead.waiting;
}

void ResetBlockedRead() {
    const std::lock_guard lock(blockedRead.mutex);
    blockedRead.released = false;
    blockedRead.interrupted = false;
}

FakeFile FileWith(std::string_view content) {
    FakeFile file;
    file.bytes.assign(content.begin(), content.end());
    file.length = static_cast<std::int64_t>(content.size());
    return file;
}

FileOpening OpenFileForReading(std::string_view path) {
    const auto found = runtime.disk.find(path);
    if (found == runtime.disk.end()) {
        return {0, "no such file"};
    }
    if (!found->second.openFailure.empty()) {
        return {0, found->second.openFailure};
    }
    // Numbers far from any counter, as the real library's are.
    const FileNumber number = 0x9E3779B9u * static_cast<FileNumber>(++runtime.openings);
    runtime.openFiles[number] = {std::string(path), 0};
    return {number, {}};
}

bool IsFolder(std::string_view path) {
    return runtime.folders.contains(path);
}

// The disk's files, folders and links right under the folder.
FolderListing ListFolder(std::string_view folder) {
    if (const auto unlistable = runtime.unlistableFolders.find(folder);
        unlistable != runtime.unlistableFolders.end()) {
        return {{}, unlistable->second};
    }
    FolderListing listing;
    const std::string prefix = std::string(folder) + '\\';
    const auto add = [&](const std::string& path, EntryKind kind, std::int64_t size) {
        if (path.starts_with(prefix) && path.find('\\', prefix.size()) == std::string::npos) {
            listing.entries.push_back(
                {path.substr(prefix.size()), kind, size, runtime.hiddenOrSystem.contains(path)});
        }
    };
    for (const auto& [path, file] : runtime.disk) {
        add(path, EntryKind::kFile, file.length);
    }
    for (const std::string& path : runtime.folders) {
        add(path, EntryKind::kFolder, 0);
    }
    for (const auto& [path, kind] : runtime.folderLinks) {
        add(path, kind, 0);
    }
    return listing;
}

std::int64_t FileLength(FileNumber file) {
    const OpenFakeFile* open = Find(file);
    return open == nullptr ? -1 : runtime.disk.at(open->path).length;
}

void MoveToFileStart(FileNumber file) {
    if (OpenFakeFile* open = Find(file)) {
        open->position = 0;
    }
}

FileReading ReadFileBytes(FileNumber file, std::span<std::uint8_t> destination) {
    OpenFakeFile* open = Find(file);
    return open == nullptr ? FileReading{} : ReadFake(*open, destination);
}

void CloseFile(FileNumber file) {
    if (runtime.openFiles.erase(file) != 0) {
        runtime.changes.push_back("close");
    }
}

void HandOverFakeFile(FileNumber file) {
    if (auto node = runtime.openFiles.extract(file)) {
        workFile = std::move(node.mapped());
    }
}

void TakeBackFakeFile(FileNumber file) {
    if (workFile) {
        runtime.openFiles[file] = *std::move(workFile);
        workFile.reset();
    }
}

FileReading ReadFakeWorkFile(std::span<std::uint8_t> destination) {
    return workFile ? ReadFake(*workFile, destination) : FileReading{};
}

// The shared reader's inputs (runtime/opened_input.h) over the double's files: the results
// window's worker opens and reads them on its own thread, so they are kept apart from
// runtime.openFiles, under a lock of their own.
namespace {

std::mutex openInputsMutex;
std::map<int, OpenFakeFile> openInputs;
int lastInput = 0;

OpenFakeFile& OpenInput(int descriptor) {
    const std::lock_guard lock(openInputsMutex);
    return openInputs.at(descriptor);
}

}  // namespace

OpenedInput::OpenedInput(const std::string& name) {
    const auto found = runtime.disk.find(name);
    if (found == runtime.disk.end()) {
        missing_ = true;
        failureReason_ = "no such file";
        return;
    }
    if (!found->second.openFailure.empty()) {
        failureReason_ = found->second.openFailure;
        return;
    }
    {
        const std::lock_guard lock(openInputsMutex);
        descriptor_ = ++lastInput;
        openInputs[descriptor_] = {name, 0};
    }
    length_ = CurrentLength();
}

OpenedInput OpenedInput::StandardInput() {
    return OpenedInput(-1, false);
}

OpenedInput::~OpenedInput() {
    const std::lock_guard lock(openInputsMutex);
    openInputs.erase(descriptor_);
}

std::optional<std::uint64_t> OpenedInput::CurrentLength() const {
    if (descriptor_ < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(runtime.disk.at(OpenInput(descriptor_).path).length);
}

OpenedInput::Reading OpenedInput::Read(std::span<std::uint8_t> destination) {
    const FileReading reading = ReadFake(OpenInput(descriptor_), destination);
    return {reading.count, reading.failureReason};
}

std::string OpenedInput::SeekAhead(std::uint64_t count) {
    OpenInput(descriptor_).position += static_cast<std::int64_t>(count);
    return {};
}

bool NoInputOpen() {
    const std::lock_guard lock(openInputsMutex);
    return openInputs.empty();
}
