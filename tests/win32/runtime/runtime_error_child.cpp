// A program that ends in a runtime error, for the test of the report: "child <case> <log>".
// Cases: "above" and "below" access an array out of range in a click routine inside the
// message loop; "start" asks for a start window that does not exist; "binding" binds a routine
// to a unit that no stored window has.
#include <windows.h>

#include <array>
#include <string>

#include "runtime/events.h"
#include "runtime/files.h"
#include "runtime/global_array.h"
#include "runtime/message_loop.h"
#include "runtime/runtime_start.h"
#include "runtime/shutdown.h"
#include "runtime/start_window.h"
#include "runtime/win32/window_program.h"
#include "tests/win32/runtime/small_form.h"
#include "tests/win32/support/child_log.h"

namespace {

std::string logPath;
std::string errorCase;
GlobalArray<std::int32_t> numbers;

void Clicked() {
    AppendLogLine(logPath, "click");
    numbers[errorCase == "below" ? 0 : numbers.Count() + 1] = 1;
}

void ExitRoutine() {
    AppendLogLine(logPath, "exit routine");
}

constexpr std::array kBindings = {EventBinding{kSmallFormButton, kClickedEvent, Clicked}};
constexpr std::array kStrayBindings = {EventBinding{"按钮9", kClickedEvent, Clicked}};

}  // namespace

std::int32_t ProgramStart() {
    errorCase = __argv[1];
    logPath = __argv[2];
    StartRuntime(errorCase == "binding" ? std::span<const EventBinding>(kStrayBindings)
                                        : std::span<const EventBinding>(kBindings));
    numbers.Allocate(2);
    SetExitRoutine(ExitRoutine);
    OpenFileForReading(__argv[0]);
    LoadStartWindow(errorCase == "start" ? kSmallFormId + 1 : kSmallFormId);
    PostButtonClick(FindSmallForm());
    RunMessageLoop();
    AppendLogLine(logPath, "continued after the error");
    return 0;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RunWindowProgram(SmallFormWindows(), ProgramStart);
}
