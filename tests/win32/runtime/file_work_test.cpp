#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/events.h"
#include "runtime/file_work.h"
#include "runtime/files.h"
#include "runtime/opened_input.h"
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
// of a pipe whose writer writes nothing. Should the read not be interrupted, the writer ends it
// after a while, so that the test fails instead of hanging.
class SilentPipe {
  public:
    SilentPipe()
        : name_(L"\\\\.\\pipe\\quilmar-blocked-read-" + std::to_wstring(GetCurrentProcessId())),
          writer_(CreateNamedPipeW(name_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                   1, 4096, 4096, 0, nullptr)),
          workEnded_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          watchdog_([this] {
              if (WaitForSingleObject(workEnded_.get(), 20000) == WAIT_TIMEOUT) {
                  DWORD written = 0;
                  WriteFile(writer_.get(), "x", 1, &written, nullptr);
              }
          }) {}
    SilentPipe(const SilentPipe&) = delete;
    SilentPipe& operator=(const SilentPipe&) = delete;
    ~SilentPipe() {
        SetEvent(workEnded_.get());
        watchdog_.join();
    }

    bool Made() const { return writer_.get() != INVALID_HANDLE_VALUE; }
    std::string Name() const { return ToUtf8(name_); }

  private:
    std::wstring name_;
    UniqueHandle writer_;
    UniqueHandle workEnded_;
    std::thread watchdog_;
};

// A click on the cancel unit, a moment after the read has begun, makes it return with the
// system's "operation aborted".
TEST(FileWorkTest, CancelInterruptsABlockedRead) {
    const SilentPipe pipe;
    ASSERT_TRUE(pipe.Made());
    const FileOpening reader = OpenFileForReading(pipe.Name());
    ASSERT_NE(reader.number, 0u) << reader.failureReason;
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
    EXPECT_EQ(reading.count, 0u);
    EXPECT_EQ(reading.failureReason, SystemErrorText(ERROR_OPERATION_ABORTED));
    CloseAllFiles();
}

// The same for work that opens its files itself, through the shared reader: its worker's read is
// the one interrupted. The progress goes on being taken until the click.
TEST(FileWorkTest, CancelInterruptsABlockedReadOfAFileTheWorkOpened) {
    const SilentPipe pipe;
    ASSERT_TRUE(pipe.Made());
    SetFileWorkPlatform(WindowFileWorkPlatform());
    const UINT_PTR timer = SetTimer(nullptr, 0, 1500, ClickCancel);
    OpenedInput::Reading reading;
    int progressTaken = 0;

    RunWork(
        kCancelUnit,
        [&reading, &pipe] {
            OpenedInput input(pipe.Name());
            std::array<std::uint8_t, 16> bytes{};
            reading = input.Read(bytes);
        },
        [&progressTaken] {
            ++progressTaken;
            return true;
        });

    KillTimer(nullptr, timer);
    EXPECT_EQ(reading.count, 0u);
    EXPECT_EQ(reading.failureReason, SystemErrorText(ERROR_OPERATION_ABORTED));
    EXPECT_GE(progressTaken, 10) << "about ten a second for the second and a half";
}

}  // namespace
