// The Checker in Explorer's context menu of every file: QuilmarCRC32.exe /register and
// /unregister, run as a user runs them, and the command that the menu item then starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/context_menu_switches.h"
#include "runtime/win32/utf16.h"
#include "tests/e2e/checker_process.h"
#include "tests/win32/support/temp_folder.h"

namespace {

constexpr wchar_t kAllFilesKey[] = L"Software\\Classes\\*";
constexpr wchar_t kItemKey[] = L"Software\\Classes\\*\\shell\\QuilmarCRC32";
constexpr wchar_t kCommandKey[] = L"Software\\Classes\\*\\shell\\QuilmarCRC32\\command";
// The checksum lists' extension and the class it names, which opens them in the Checker.
constexpr wchar_t kListExtensionKey[] = L"Software\\Classes\\.crc32mpeg2";
constexpr wchar_t kListClassKey[] = L"Software\\Classes\\QuilmarCRC32.ChecksumList";
constexpr wchar_t kListCommandKey[] =
    L"Software\\Classes\\QuilmarCRC32.ChecksumList\\shell\\open\\command";

// The build tree's program as Wine names it.
std::string CheckerPath() {
    std::string path = std::string("Z:") + QUILMAR_CHECKER_EXE;
    std::ranges::replace(path, '/', '\\');
    return path;
}

// The command that the item holds for this program: Explorer starts it once for each file chosen,
// with the switch that gathers them into one window.
std::string MenuCommand(const std::string& program) {
    return "\"" + program + "\" /menu \"%1\"";
}

// The command that opens a checksum list.
std::string OpenCommand(const std::string& program) {
    return "\"" + program + "\" \"%1\"";
}

bool KeyExists(const wchar_t* path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// A text value of a key of the current user (the default value without a name).
std::optional<std::string> KeyText(const wchar_t* path, const wchar_t* name = nullptr) {
    wchar_t text[1024] = {};
    DWORD size = sizeof text;
    DWORD type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, path, name, RRF_RT_REG_SZ, &type, text, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return ToUtf8(text);
}

// Runs the program with the switch, checks that it tells this message in a box and never shows
// its window, answers the box, and returns the program's exit code.
int RunSwitch(const std::string& program, const std::string& given, std::string_view message) {
    const ChildProcess process("\"" + program + "\" " + given);
    EXPECT_TRUE(process.Started()) << program;
    const HWND box = WaitForDialog(process.Id());
    EXPECT_NE(box, nullptr) << given << ": no box showed";
    if (box == nullptr) {
        return -1;
    }
    EXPECT_EQ(TextOf(box), "信息：");
    EXPECT_EQ(MessageBoxText(box), message) << given;
    EXPECT_EQ(FindCheckerWindow(), nullptr) << given << " showed the window";
    EXPECT_TRUE(AnswerDialog(box, IDOK));
    const DWORD code = process.ExitCode();
    return code == STILL_ACTIVE ? -2 : static_cast<int>(code);
}

TEST(ContextMenuTest, RegisterAddsAnItemThatStartsTheCheckerWithTheChosenFile) {
    const bool allFilesKeyBefore = KeyExists(kAllFilesKey);
    TempFolder folder;
    const std::string file = folder.Write("固件 1.bin", "123456789");
    // Registered from another place first: registering again follows the program.
    const std::string moved = folder.Path("QuilmarCRC32.exe");
    ASSERT_TRUE(CopyFileW(ToWide(CheckerPath()).c_str(), ToWide(moved).c_str(), FALSE));
    ASSERT_EQ(RunSwitch(moved, "/register", kRegisteredMessage), 0);
    EXPECT_EQ(KeyText(kCommandKey), MenuCommand(moved));

    ASSERT_EQ(RunSwitch(CheckerPath(), "/REGISTER", kRegisteredMessage), 0);

    EXPECT_EQ(KeyText(kItemKey), std::string(kContextMenuItem));
    EXPECT_EQ(KeyText(kItemKey, L"Icon"), CheckerPath() + ",0");
    const std::optional<std::string> command = KeyText(kCommandKey);
    ASSERT_EQ(command, MenuCommand(CheckerPath()));
    EXPECT_EQ(KeyText(kListExtensionKey), "QuilmarCRC32.ChecksumList");
    EXPECT_EQ(KeyText(kListCommandKey), OpenCommand(CheckerPath()));
    // What Explorer starts for the file chosen in it, alone: the main window with that file.
    std::string started = *command;
    started.replace(started.find("%1"), 2, file);
    {
        const ChildProcess checker(started);
        HWND window = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            window = FindCheckerWindow();
            return window != nullptr && IsWindowVisible(window);
        }));
        const HWND pathBox = GetDlgItem(window, static_cast<int>(UnitId::PathBox));
        EXPECT_TRUE(WaitUntil([&] { return TextOf(pathBox) == file; })) << TextOf(pathBox);
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(checker.ExitCode(), 0u);
    }

    ASSERT_EQ(RunSwitch(CheckerPath(), "/unregister", kUnregisteredMessage), 0);

    EXPECT_FALSE(KeyExists(kItemKey));
    EXPECT_FALSE(KeyExists(kListExtensionKey));
    EXPECT_FALSE(KeyExists(kListClassKey));
    EXPECT_EQ(KeyExists(kAllFilesKey), allFilesKeyBefore);
    // Once more, with nothing left to remove.
    EXPECT_EQ(RunSwitch(CheckerPath(), "/Unregister", kUnregisteredMessage), 0);
}

}  // namespace
