#include "app/program_start.h"

#include <array>
#include <cfenv>

#include "app/checker_actions.h"
#include "app/checker_window.h"
#include "core/crc32.h"
#include "core/hex_decoder.h"
#include "runtime/program.h"

namespace {

constexpr std::array checkerBindings = {
    EventBinding{按钮1, kClickedEvent, ChooseFileClicked},
    EventBinding{按钮3, kClickedEvent, ComputeClicked},
};

}  // namespace

void AllocateBuffers() {
    hexBytes.Allocate(kHexCapacity);
    crcTable.Allocate(256);
}

void ReleaseBuffers() {
    hexBytes.Release();
    crcTable.Release();
}

std::int32_t ProgramStart() {
    StartRuntime(checkerBindings);
    // Every floating-point exception masked, rounding to nearest.
    std::fesetenv(FE_DFL_ENV);
    AllocateBuffers();
    SetExitRoutine(ReleaseBuffers);
    LoadStartWindow(kCheckerWindowId);
    RunMessageLoop();
    return 0;
}
