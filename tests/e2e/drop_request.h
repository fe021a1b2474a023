#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// What a test hands the drop helper inside the Checker's process: a mapping named for that
// process that holds this header, followed by a DROPFILES block as the shell builds it.
struct DropRequest {
    std::uint64_t window = 0;  // where the helper posts WM_DROPFILES
    std::uint32_t size = 0;    // bytes of the DROPFILES block that follows
    std::uint32_t posted = 0;  // set by the helper: 1 when WM_DROPFILES was posted
    std::uint64_t helper = 0;  // set by the helper: its module, so that the test can unload it
};

inline std::wstring DropRequestName(DWORD processId) {
    return L"Local\\QuilmarDropRequest-" + std::to_wstring(processId);
}
