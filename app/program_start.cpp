#include "app/program_start.h"

#include <array>
#include <cfenv>
#include <optional>
#include <string>
#include <vector>

#include "app/checker_actions.h"
#include "app/checker_window.h"
#include "app/context_menu_switches.h"
#include "app/copy_checksum.h"
#include "app/handed_files.h"
#include "app/menu_choice.h"
#include "app/results_view.h"
#include "app/results_window.h"
#include "core/crc32.h"
#include "core/hex_decoder.h"
#include "runtime/events.h"
#include "runtime/message_loop.h"
#include "runtime/runtime_start.h"
#include "runtime/shutdown.h"
#include "runtime/start_window.h"

namespace {

constexpr std::array checkerBindings = {
    EventBinding{按钮1, kClickedEvent, ChooseFileClicked},
    EventBinding{按钮3, kClickedEvent, ComputeClicked},
    EventBinding{标签2, kContextMenuEvent, ChecksumMenuRequested},
    EventBinding{窗口1, kFilesDroppedEvent, FilesDropped},
    EventBinding{窗口1, kCopyKeyEvent, CopyChecksum},
    EventBinding{列表1, kColumnClickedEvent, ResultsColumnClicked},
    EventBinding{窗口2, kCopyKeyEvent, CopyResultRows},
    EventBinding{按钮5, kClickedEvent, SaveResultList},
    EventBinding{按钮6, kClickedEvent, ExportResults},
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
    if (RunContextMenuSwitch()) {
        return 0;
    }
    const std::optional<std::vector<std::string>> files = FilesOfTheStart();
    if (!files) {
        return 0;
    }
    // Every floating-point exception masked, rounding to nearest.
    std::fesetenv(FE_DFL_ENV);
    AllocateBuffers();
    SetExitRoutine(ReleaseBuffers);
    LoadStartWindow(kCheckerWindowId);
    ChooseHandedFiles(*files);
    RunMessageLoop();
    return 0;
}
