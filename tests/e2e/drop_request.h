#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// What a test hands the drop helper inside the Checker's process, by names that carry that
// process's id: a mapping that holds this header followed by a DROPFILES block as the shell
// builds it, an event that asks for the drop and an event that says it was posted.
struct DropRequest {
    std::uint64_t window = 0;  // where the helper posts WM_DROPFILES
    std::uint32_t size = 0;    // bytes of the DROPFILES block that follows
    std::uint32_t posted = 0;  // set by the helper: 1 when WM_DROPFILES was posted
};

inline std::wstring DropRequestName(const wchar_t* part, DWORD processId) {
    return std::wstring(L"Local\\QuilmarDrop") + part + L"-" + std::to_wstring(processId);
}

inline std::wstring DropMappingName(DWORD processId) {
    return DropRequestName(L"Request", processId);
}
inline std::wstring DropAskedName(DWORD processId) {
    return DropRequestName(L"Asked", processId);
}
inline std::wstring DropPostedName(DWORD processId) {
    return DropRequestName(L"Posted", processId);
}
