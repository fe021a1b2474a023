#include <windows.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// The text of a clipboard block of UTF-16 units, which should end with a NUL; a block whose
// NUL is missing is read only as far as it goes.
std::string TextOfGlobal(HGLOBAL memory) {
    const auto* units = static_cast<const wchar_t*>(GlobalLock(memory));
    if (units == nullptr) {
        return {};
    }
    const std::wstring_view whole(units, GlobalSize(memory) / sizeof(wchar_t));
    std::string text = ToUtf8(whole.substr(0, whole.find(L'\0')));
    GlobalUnlock(memory);
    return text;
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

std::optional<std::string> ReadTextFromClipboard() {
    const LoadedWindow* window = CurrentWindow();
    if (!OpenClipboardSoon(window != nullptr ? window->frame : nullptr)) {
        return std::nullopt;
    }
    // The clipboard owns the block; it stays valid until the clipboard is closed.
    const HANDLE memory = GetClipboardData(CF_UNICODETEXT);
    std::string text = memory != nullptr ? TextOfGlobal(memory) : std::string();
    CloseClipboard();
    return text;
}
