#include "tests/e2e/drop_files.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "runtime/win32/unique_handle.h"
#include "runtime/win32/utf16.h"
#include "tests/win32/support/temp_folder.h"
#include "tests/win32/support/wait_until.h"

namespace {

// Wine names the X window of each of its top-level windows in this property, which any process
// can read.
constexpr wchar_t kXWindowProperty[] = L"__wine_x11_whole_window";

// A path as the Linux side sees it, by Wine's own mapping of drives to folders; nullopt when the
// path has no such form.
std::optional<std::string> UnixPath(const std::string& path) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    static const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* unix = toUnix == nullptr ? nullptr : toUnix(ToWide(path).c_str());
    if (unix == nullptr) {
        return std::nullopt;
    }
    std::string result = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// The drop program, a Linux one, as Wine starts it from a Windows path on drive Z:.
std::wstring DropProgram() {
    std::wstring path = L"Z:" + ToWide(QUILMAR_XDND_DROP);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// Starts the Linux program. Wine hands back no handle to wait on for a Linux process (those it
// may give are closed here), so whether the program has done its work shows only in what it
// writes.
bool StartDropProgram(const std::string& requestFile) {
    std::wstring commandLine = L"\"" + DropProgram() + L"\" \"" + ToWide(requestFile) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    const UniqueHandle thread(process.hThread);
    const UniqueHandle unwaitable(process.hProcess);
    return true;
}

DropOutcome Failed(const std::string& why) {
    std::fprintf(stderr, "the drop failed: %s\n", why.c_str());
    return DropOutcome::Failed;
}

}  // namespace

DropOutcome DropFiles(HWND window, const std::vector<std::string>& paths) {
    const auto xWindow = reinterpret_cast<std::uintptr_t>(GetPropW(window, kXWindowProperty));
    if (xWindow == 0) {
        return Failed("the window has no X window");
    }
    const TempFolder folder;
    const std::optional<std::string> requestFile = UnixPath(folder.Write("request", ""));
    const std::optional<std::string> outcomeFile = UnixPath(folder.Path("outcome"));
    if (!requestFile || !outcomeFile) {
        return Failed("the temporary folder has no Linux path");
    }
    std::string request = std::to_string(xWindow) + "\n" + *outcomeFile + "\n";
    for (const std::string& path : paths) {
        const std::optional<std::string> unix = UnixPath(path);
        if (!unix) {
            return Failed(path + " has no Linux path");
        }
        request += *unix + "\n";
    }
    folder.Write("request", request);
    if (!StartDropProgram(*requestFile)) {
        return Failed("the drop program did not start");
    }

    const std::filesystem::path outcomePath = ToWide(folder.Path("outcome"));
    if (!WaitUntil([&] { return std::filesystem::exists(outcomePath); })) {
        return Failed("the drop program gave no outcome in time");
    }
    std::ostringstream outcome;
    outcome << std::ifstream(outcomePath).rdbuf();
    if (outcome.str() == "taken") {
        return DropOutcome::Taken;
    }
    if (outcome.str() == "refused") {
        return DropOutcome::Refused;
    }
    return Failed(outcome.str());
}
