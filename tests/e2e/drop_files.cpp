#include "tests/e2e/drop_files.h"

#include <shlobj.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "runtime/win32/unique_handle.h"
#include "runtime/win32/utf16.h"
#include "tests/e2e/drop_request.h"
#include "tests/win32/support/wait_until.h"

namespace {

// The helper library as Wine sees it, on drive Z:.
std::wstring HelperPath() {
    std::wstring path = L"Z:" + ToWide(QUILMAR_DROP_HELPER);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// The block the shell gives a drop: the header, then the names, each ending in a NUL, and one
// more NUL after the last.
std::vector<std::byte> DropFilesBlock(const std::vector<std::string>& paths) {
    std::wstring names;
    for (const std::string& path : paths) {
        names += ToWide(path);
        names += L'\0';
    }
    names += L'\0';
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.pt = {10, 10};
    header.fWide = TRUE;
    std::vector<std::byte> block(sizeof header + names.size() * sizeof(wchar_t));
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, names.data(), names.size() * sizeof(wchar_t));
    return block;
}

// The request with its block, in a mapping that the helper finds by its process's id.
class MappedRequest {
  public:
    MappedRequest(DWORD processId, HWND window, const std::vector<std::byte>& block)
        : mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(sizeof(DropRequest) + block.size()),
                                      DropMappingName(processId).c_str())) {
        if (mapping_.get() == nullptr) {
            return;
        }
        request_ =
            static_cast<DropRequest*>(MapViewOfFile(mapping_.get(), FILE_MAP_ALL_ACCESS, 0, 0, 0));
        if (request_ != nullptr) {
            *request_ = {.window = reinterpret_cast<std::uintptr_t>(window),
                         .size = static_cast<std::uint32_t>(block.size())};
            std::memcpy(request_ + 1, block.data(), block.size());
        }
    }
    MappedRequest(const MappedRequest&) = delete;
    MappedRequest& operator=(const MappedRequest&) = delete;
    ~MappedRequest() {
        if (request_ != nullptr) {
            UnmapViewOfFile(request_);
        }
    }

    const DropRequest* get() const { return request_; }

  private:
    UniqueHandle mapping_;
    DropRequest* request_ = nullptr;
};

// The helper's path, written into memory of the process, where LoadLibraryW can read it.
class RemotePath {
  public:
    RemotePath(HANDLE process, const std::wstring& path) : process_(process) {
        const std::size_t size = (path.size() + 1) * sizeof(wchar_t);
        address_ = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (address_ != nullptr &&
            !WriteProcessMemory(process, address_, path.c_str(), size, nullptr)) {
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
            address_ = nullptr;
        }
    }
    RemotePath(const RemotePath&) = delete;
    RemotePath& operator=(const RemotePath&) = delete;
    ~RemotePath() {
        if (address_ != nullptr) {
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        }
    }

    void* get() const { return address_; }

  private:
    HANDLE process_;
    void* address_ = nullptr;
};

// Loads the helper into the process, on a thread of the process that runs LoadLibraryW, which
// lies at the same address in every process of the system. Loaded once, it stays; whether it
// could be loaded shows in whether it answers.
bool LoadHelper(HANDLE process) {
    const RemotePath helper(process, HelperPath());
    const auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
    const UniqueHandle thread(
        helper.get() == nullptr
            ? nullptr
            : CreateRemoteThread(process, nullptr, 0, loadLibrary, helper.get(), 0, nullptr));
    return thread.get() != nullptr &&
           WaitForSingleObject(thread.get(), kWaitDeadlineMs) == WAIT_OBJECT_0;
}

}  // namespace

bool DropFiles(HWND window, const std::vector<std::string>& paths) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const MappedRequest request(processId, window, DropFilesBlock(paths));
    const UniqueHandle asked(CreateEventW(nullptr, FALSE, FALSE, DropAskedName(processId).c_str()));
    const UniqueHandle posted(
        CreateEventW(nullptr, FALSE, FALSE, DropPostedName(processId).c_str()));
    const UniqueHandle process(OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION |
                                               PROCESS_VM_OPERATION | PROCESS_VM_WRITE |
                                               PROCESS_VM_READ,
                                           FALSE, processId));
    if (request.get() == nullptr || asked.get() == nullptr || posted.get() == nullptr ||
        process.get() == nullptr || !LoadHelper(process.get())) {
        return false;
    }
    SetEvent(asked.get());
    return WaitForSingleObject(posted.get(), kWaitDeadlineMs) == WAIT_OBJECT_0 &&
           request.get()->posted != 0;
}
