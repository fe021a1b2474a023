#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "runtime/clipboard.h"
#include "runtime/win32/form/loaded_window.h"
#include "runtime/win32/utf16.h"

namespace {

struct GlobalDeleter {
    void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
using UniqueGlobal = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalDeleter>;

// Clipboard viewers and managers open the clipboard for a moment after every change, so one
// refusal does not mean that it is taken for long.
constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenRetryMs = 20;

bool OpenClipboardSoon(HWND owner) {
    for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
        if (OpenClipboard(owner)) {
            return true;
        }
        Sleep(kOpenRetryMs);
    }
    return false;
}

UniqueGlobal GlobalText(const std::wstring& text) {
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, size));
    void* bytes = memory != nullptr ? GlobalLock(memory.get()) : nullptr;
    if (bytes == nullptr) {
        return nullptr;
    }
    std::memcpy(bytes, text.c_str(), size);
    GlobalUnlock(memory.get());
    return memory;
}

}  // namespace

bool CopyTextToClipboard(std::string_view text) {
    // The clipboard needs an owner window for EmptyClipboard to let SetClipboardData work.
    const LoadedWindow* window = CurrentWindow();
    UniqueGlobal memory = GlobalText(ToWide(text));
    if (window == nullptr || memory == nullptr || !OpenClipboardSoon(window->frame)) {
        return false;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it has taken it.
    const bool placed = SetClipboardData(CF_UNICODETEXT, memory.get()) != nullptr;
    if (placed) {
        memory.release();
    }
    CloseClipboard();
    return placed;
}
