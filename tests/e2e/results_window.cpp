#include "tests/e2e/results_window.h"

#include <commctrl.h>

#include "runtime/win32/unique_handle.h"
#include "runtime/win32/utf16.h"
#include "tests/win32/support/wait_until.h"

namespace {

constexpr int kCellCharacters = 1024;

struct ProcessFinder {
    DWORD processId;
    HWND found = nullptr;
};

BOOL CALLBACK MatchResultsWindow(HWND window, LPARAM parameter) {
    auto& finder = *reinterpret_cast<ProcessFinder*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    if (owner == finder.processId && ToUtf8(title) == kResultsTitle && IsWindowVisible(window)) {
        finder.found = window;
        return FALSE;
    }
    return TRUE;
}

// Memory in another process for as long as this lives.
class RemoteBuffer {
  public:
    RemoteBuffer(HANDLE process, std::size_t size)
        : process_(process),
          address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    ~RemoteBuffer() {
        if (address_ != nullptr) {
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        }
    }
    char* Address() const { return static_cast<char*>(address_); }

  private:
    HANDLE process_;
    void* address_;
};

std::string CellText(HANDLE process, const RemoteBuffer& buffer, HWND list, int row, int column) {
    wchar_t* remoteText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(LVITEMW));
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = remoteText;
    item.cchTextMax = kCellCharacters;
    WriteProcessMemory(process, buffer.Address(), &item, sizeof(item), nullptr);
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(buffer.Address()));
    std::wstring text(kCellCharacters, L'\0');
    ReadProcessMemory(process, remoteText, text.data(), kCellCharacters * sizeof(wchar_t), nullptr);
    text.resize(text.find(L'\0'));
    return ToUtf8(text);
}

}  // namespace

HWND FindResultsWindow(DWORD processId) {
    ProcessFinder finder{processId};
    EnumWindows(MatchResultsWindow, reinterpret_cast<LPARAM>(&finder));
    return finder.found;
}

HWND ResultsUnit(HWND results, std::string_view unit) {
    return GetDlgItem(results, ResultsControlId(unit));
}

HWND WaitForFinishedResults(DWORD processId) {
    HWND results = nullptr;
    const bool finished = WaitUntil([&] {
        results = FindResultsWindow(processId);
        return results != nullptr && !IsWindowEnabled(ResultsUnit(results, 按钮4));
    });
    return finished ? results : nullptr;
}

std::vector<std::vector<std::string>> ListViewRows(HWND list) {
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    const UniqueHandle process(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    const RemoteBuffer buffer(process.get(), sizeof(LVITEMW) + kCellCharacters * sizeof(wchar_t));
    const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const auto columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < columns; ++column) {
            rows[static_cast<std::size_t>(row)].push_back(
                CellText(process.get(), buffer, list, row, column));
        }
    }
    return rows;
}

void SelectListRows(HWND list, const std::vector<int>& places) {
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    const UniqueHandle process(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    const RemoteBuffer buffer(process.get(), sizeof(LVITEMW));
    const auto select = [&](int place, bool selected) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED;
        item.state = selected ? LVIS_SELECTED : 0;
        WriteProcessMemory(process.get(), buffer.Address(), &item, sizeof(item), nullptr);
        SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(place),
                     reinterpret_cast<LPARAM>(buffer.Address()));
    };
    // Place -1 stands for every row.
    select(-1, false);
    for (const int place : places) {
        select(place, true);
    }
}

std::vector<std::string> NamesAndStatuses(HWND results) {
    std::vector<std::string> rows;
    for (const std::vector<std::string>& cells : ListViewRows(ResultsUnit(results, 列表1))) {
        rows.push_back(cells[0] + " " + cells[3]);
    }
    return rows;
}
