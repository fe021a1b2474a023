// The runtime double itself, its start functions, its platform for long work and the files it
// hands over from outside.
#include "tests/app/runtime_double.h"

#include "runtime/dropped_files.h"
#include "runtime/events.h"
#include "runtime/file_work_platform.h"
#include "runtime/message_loop.h"
#include "runtime/runtime_start.h"
#include "runtime/shutdown.h"
#include "runtime/start_files.h"
#include "runtime/start_window.h"
#include "tests/support/waiting_window.h"

RuntimeDouble runtime;

namespace {

bool ServeWindowFor(std::int32_t milliseconds) {
    ++runtime.servings;
    if (runtime.whileServing && !runtime.whileServing()) {
        return false;
    }
    ServeWaitingWindow(milliseconds);
    return true;
}

// The double's window has no input queue.
void DiscardQueuedInput() {}

// A real program would end here; the double notes whether a read still held the work up and
// lets it go, so that the test can go on.
void EndProgramNow() {
    runtime.programEnds.push_back(ReadIsBlocked() ? "while a read is blocked" : "after the work");
    ReleaseBlockedRead();
}

}  // namespace

const FileWorkPlatform& FileWorkDouble() {
    static const FileWorkPlatform platform{
        .handOverFile = HandOverFakeFile,
        .takeBackFile = TakeBackFakeFile,
        .workerStarted = [] {},
        .readWorkFile = ReadFakeWorkFile,
        .interruptRead = InterruptFakeRead,
        .serveWindowFor = ServeWindowFor,
        .discardQueuedInput = DiscardQueuedInput,
        .wakeWindowThread = WakeWaitingWindow,
        .endProgramNow = EndProgramNow,
    };
    return platform;
}

void StartRuntime(std::span<const EventBinding> bindings) {
    runtime.calls.push_back("StartRuntime");
    runtime.bindings.assign(bindings.begin(), bindings.end());
}

void SetExitRoutine(void (*routine)()) {
    runtime.calls.push_back("SetExitRoutine");
    runtime.exitRoutine = routine;
}

void LoadStartWindow(int windowId) {
    runtime.calls.push_back("LoadStartWindow " + std::to_string(windowId));
}

void RunMessageLoop() {
    runtime.calls.push_back("RunMessageLoop");
    if (runtime.insideMessageLoop) {
        runtime.insideMessageLoop();
    }
}

std::vector<std::string> StartFiles() {
    return runtime.startFiles;
}

std::vector<std::string> DroppedFiles() {
    return runtime.droppedFiles;
}
