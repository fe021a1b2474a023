// Loaded into the Checker's process by a test: drops files on its window as the shell does, with
// a WM_DROPFILES whose DROPFILES block lies in global memory of that process. A block in the
// test's own memory would mean nothing there: Wine passes WM_DROPFILES between processes as a
// bare handle.
#include <windows.h>

#include <cstring>

#include "tests/e2e/drop_request.h"

namespace {

void PostRequestedDrop(HINSTANCE self) {
    const HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE,
                                            DropRequestName(GetCurrentProcessId()).c_str());
    if (mapping == nullptr) {
        return;
    }
    auto* request = static_cast<DropRequest*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (request != nullptr) {
        request->helper = reinterpret_cast<std::uintptr_t>(self);
        // The receiver of the drop frees the block (DragFinish).
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, request->size);
        std::memcpy(GlobalLock(block), request + 1, request->size);
        GlobalUnlock(block);
        const auto window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(request->window));
        request->posted = PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
        UnmapViewOfFile(request);
    }
    CloseHandle(mapping);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        PostRequestedDrop(self);
    }
    return TRUE;
}
