#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files.h"

// The files of the runtime double (tests/app/runtime_double.h), and the one it hands to long work.

// A file the double can open. Its content is bytes followed by zeros up to length, so that
// files of several GiB cost no memory.
struct FakeFile {
    std::vector<std::uint8_t> bytes;
    std::int64_t length = 0;
    std::int64_t readable = -1;  // reading stops here as if the file had shrunk; -1: no stop
    std::string openFailure;     // opening fails with this reason
    std::string readFailure;     // reads from failurePosition on fail with this reason
    std::int64_t failurePosition = 0;
    std::int64_t blockPosition = -1;        // the read from here waits for ReleaseBlockedRead
    bool blockIgnoresInterrupt = false;     // only ReleaseBlockedRead ends that wait
    std::chrono::milliseconds readTime{0};  // every read takes this long, as on a slow medium
    bool readThrows = false;                // every read throws std::bad_alloc
};

// The failure of a blocked read that the long work interrupted (InterruptFakeRead).
inline constexpr std::string_view kInterruptedReadReason = "the read was interrupted";

// The read that reaches a FakeFile's blockPosition waits until the test releases it (or, so
// that a broken test fails instead of hanging, half a minute has passed), or until the long
// work interrupts it: it then fails with kInterruptedReadReason.
void ReleaseBlockedRead();
void InterruptFakeRead();
bool ReadIsBlocked();
void ResetBlockedRead();

FakeFile FileWith(std::string_view content);

struct OpenFakeFile {
    std::string path;
    std::int64_t position = 0;
};

// Whether every input that the shared reader opened over the double's files is closed again.
bool NoInputOpen();

// The double's files handed to long work: the file leaves the open files while the work runs, as
// the real library keeps it.
void HandOverFakeFile(FileNumber file);
void TakeBackFakeFile(FileNumber file);
FileReading ReadFakeWorkFile(std::span<std::uint8_t> destination);
