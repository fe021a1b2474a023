#include <windows.h>

#include <array>
#include <cstdint>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/events.h"
#include "runtime/file_work.h"
#include "runtime/files.h"
#include "runtime/win32/files_win32.h"
#include "runtime/win32/system_error_text.h"
#include "runtime/win32/unique_handle.h"
#include "runtime/win32/utf16.h"
#include "runtime/win32/window_file_work.h"

namespace {

constexpr char kCancelUnit[] = "按钮3";

void CALLBACK ClickCancel(HWND, UINT, UINT_PTR, DWORD) {
    RaiseUnitEvent(kCancelUnit, kClickedEvent);
}

// A read that waits for data that never comes, as on a share that has vanished: the reading end
// of a pipe whose writer writes nothing. A click on the cancel unit, a moment after the read has
// begun, makes it return with the system's "operation aborted".
TEST(FileWorkTest, CancelInterruptsABlockedRead) {
    const std::wstring pipeName =
        L"\\\\.\\pipe\\quilmar-blocked-read-" + std::to_wstring(GetCurrentProcessId());
    const UniqueHandle writer(CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND,
                                               PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                               nullptr));
    ASSERT_NE(writer.get(), INVALID_HANDLE_VALUE);
    const FileOpening reader = OpenFileForReading(ToUtf8(pipeName));
    ASSERT_NE(reader.number, 0u) << reader.failureReason;
    // Should the read not be interrupted, the writer ends it, so that the test fails instead of
    // hanging.
    const UniqueHandle workEnded(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::thread watchdog([&] {
        if (WaitForSingleObject(workEnded.get(), 20000) == WAIT_TIMEOUT) {
            DWORD written = 0;
            WriteFile(writer.get(), "x", 1, &written, nullptr);
        }
    });
    SetFileWorkPlatform(WindowFileWorkPlatform());
    const UINT_PTR timer = SetTimer(nullptr, 0, 1500, ClickCancel);
    FileReading reading;

    RunFileWork(
        reader.number, kCancelUnit,
        [&reading] {
            std::array<std::uint8_t, 16> bytes{};
            reading = ReadWorkFile(bytes);
        },
        [](std::int64_t) {});

    KillTimer(nullptr, timer);
    SetEvent(workEnded.get());
    watchdog.join();
    EXPECT_EQ(reading.count, 0u);
    EXPECT_EQ(reading.failureReason, SystemErrorText(ERROR_OPERATION_ABORTED));
    CloseAllFiles();
}

}  // namespace
