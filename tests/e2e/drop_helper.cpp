// Loaded into the Checker's process by a test: drops files on its window as the shell does, with
// a WM_DROPFILES whose DROPFILES block lies in global memory of that process. A block in the
// test's own memory would mean nothing there: Wine passes WM_DROPFILES between processes as a
// bare handle.
#include <windows.h>

#include <cstring>

#include "tests/e2e/drop_request.h"

namespace {

void PostRequestedDrop() {
    const HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE,
                                            DropMappingName(GetCurrentProcessId()).c_str());
    if (mapping == nullptr) {
        return;
    }
    auto* request = static_cast<DropRequest*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (request != nullptr) {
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

// Serves the process's drops until it ends: the helper stays loaded, and loading it again only
// counts it once more.
DWORD WINAPI ServeDrops(void*) {
    const DWORD processId = GetCurrentProcessId();
    const HANDLE asked = OpenEventW(SYNCHRONIZE, FALSE, DropAskedName(processId).c_str());
    const HANDLE posted = OpenEventW(EVENT_MODIFY_STATE, FALSE, DropPostedName(processId).c_str());
    if (asked == nullptr || posted == nullptr) {
        return 1;
    }
    while (WaitForSingleObject(asked, INFINITE) == WAIT_OBJECT_0) {
        PostRequestedDrop();
        SetEvent(posted);
    }
    return 0;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    // Only a thread starts here: window calls made while the loader's lock is held can wait for
    // the window thread, which may be waiting for the same lock.
    if (reason == DLL_PROCESS_ATTACH) {
        const HANDLE server = CreateThread(nullptr, 0, ServeDrops, nullptr, 0, nullptr);
        if (server != nullptr) {
            CloseHandle(server);
        }
    }
    return TRUE;
}
