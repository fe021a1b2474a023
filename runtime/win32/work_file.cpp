// The open file handed to long work (runtime/file_work.cpp) for the time it runs.
#include "runtime/file_work.h"
#include "runtime/file_work_platform.h"
#include "runtime/win32/open_files.h"

namespace {

// Out of the open files while the work runs, so that the worker shares nothing with the UI
// thread, and so that a shutdown that cannot wait for a blocked read leaves this handle to the
// system instead of closing it under the read. The UI thread sets it before the worker starts
// and takes it back after the worker has ended.
UniqueHandle workFile(INVALID_HANDLE_VALUE);

}  // namespace

void HandOverFile(FileNumber file) {
    workFile = TakeOutOpenFile(file);
}

void TakeBackFile(FileNumber file) {
    PutBackOpenFile(file, std::move(workFile));
}

FileReading ReadWorkFile(std::span<std::uint8_t> destination) {
    return ReadFromHandle(workFile.get(), destination);
}
