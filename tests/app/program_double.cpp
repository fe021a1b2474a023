// The start functions of the runtime double, and the files it hands over from outside.
#include "runtime/handed_files.h"
#include "runtime/program.h"
#include "tests/app/runtime_double.h"

RuntimeDouble runtime;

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
