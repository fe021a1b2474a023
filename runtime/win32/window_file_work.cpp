// The platform of long work (runtime/file_work.cpp) in a window program: the window served by
// the UI thread while the work runs on a worker, and the open file handed to the work.
#include "runtime/win32/window_file_work.h"

#include <windows.h>

#include <atomic>
#include <vector>

#include "runtime/shutdown.h"
#include "runtime/win32/files_win32.h"
#include "runtime/win32/message_dispatch.h"

namespace {

// Out of the open files while the work runs, so that the worker shares nothing with the UI
// thread, and so that a shutdown that cannot wait for a blocked read leaves this handle to the
// system instead of closing it under the read. The UI thread sets it before the worker starts
// and takes it back after the worker has ended.
UniqueHandle workFile(INVALID_HANDLE_VALUE);

// The worker, for interrupting its read; 0 before it starts.
std::atomic<DWORD> readingThread{0};

void HandOverFile(FileNumber file) {
    workFile = TakeOutOpenFile(file);
}

void TakeBackFile(FileNumber file) {
    readingThread = 0;
    PutBackOpenFile(file, std::move(workFile));
}

void WorkerStarted() {
    readingThread = GetCurrentThreadId();
}

FileReading ReadWorkFile(std::span<std::uint8_t> destination) {
    return ReadFromHandle(workFile.get(), destination);
}

// A synchronous read waits inside the system; cancelling the reading thread's synchronous I/O
// makes it fail with ERROR_OPERATION_ABORTED.
void InterruptRead() {
    const DWORD thread = readingThread;
    if (thread == 0) {
        return;
    }
    const UniqueHandle handle(OpenThread(THREAD_TERMINATE, FALSE, thread));
    if (handle.get() != nullptr) {
        CancelSynchronousIo(handle.get());
    }
}

// Set by WakeWindowThread. Auto-reset, so one wake ends one wait; a wake that comes while no
// one waits ends the next wait. Created on first use by whichever thread comes first.
HANDLE WakeEvent() {
    static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    return event;
}

// The code of the quit request that ServeWindowFor saw last.
int servedQuitCode = 0;

bool ServeWindowFor(std::int32_t milliseconds) {
    const HANDLE wake = WakeEvent();
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                servedQuitCode = static_cast<int>(message.wParam);
                PostQuitMessage(servedQuitCode);
                return false;
            }
            DispatchLoopMessage(message);
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return true;
        }
        // MWMO_INPUTAVAILABLE: input that arrived before the wait but was not taken out of the
        // queue yet ends the wait too.
        if (MsgWaitForMultipleObjectsEx(1, &wake, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0) {
            return true;
        }
    }
}

void DiscardQueuedInput() {
    MSG message;
    // Client-area clicks only: a press on the title bar or its close box is no click on a unit.
    while (PeekMessageW(&message, nullptr, WM_LBUTTONDOWN, WM_MOUSELAST, PM_REMOVE)) {
    }
    // Esc and the system keys (Alt+F4 among them) close the window: they go back in order.
    std::vector<MSG> kept;
    while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        const bool systemKey =
            message.message >= WM_SYSKEYDOWN && message.message <= WM_SYSDEADCHAR;
        if (systemKey || message.wParam == VK_ESCAPE) {
            kept.push_back(message);
        }
    }
    for (const MSG& key : kept) {
        PostMessageW(key.hwnd, key.message, key.wParam, key.lParam);
    }
}

void WakeWindowThread() {
    SetEvent(WakeEvent());
}

void EndProgramNow() {
    FinishProgram();
    ExitProcess(static_cast<UINT>(servedQuitCode));
}

}  // namespace

const FileWorkPlatform& WindowFileWorkPlatform() {
    static const FileWorkPlatform platform{
        .handOverFile = HandOverFile,
        .takeBackFile = TakeBackFile,
        .workerStarted = WorkerStarted,
        .readWorkFile = ReadWorkFile,
        .interruptRead = InterruptRead,
        .serveWindowFor = ServeWindowFor,
        .discardQueuedInput = DiscardQueuedInput,
        .wakeWindowThread = WakeWindowThread,
        .endProgramNow = EndProgramNow,
    };
    return platform;
}
