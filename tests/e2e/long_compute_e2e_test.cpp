// The real program on a file big enough that computing it takes several seconds under Wine.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "runtime/win32/utf16.h"
#include "tests/e2e/checker_process.h"
#include "tests/e2e/checker_texts.h"
#include "tests/support/crc_after_zeros.h"
#include "tests/win32/support/temp_folder.h"
#include "tests/win32/support/wait_until.h"

namespace {

constexpr char kProgressPrefix[] = "计算中 ";

// "123456789" and then zeros: the file holds no blocks on disk, reads back at full speed and
// its checksum is known without reading it. 16 GiB, because a fast machine reads a sparse 4 GiB
// under Wine in about a second, too soon to see the progress rise between two of its updates.
constexpr std::int64_t kLength = (std::int64_t{16} << 30) + 9;

// Just past 4 GiB, so that a length or a count cut to 32 bits shows in the checksum of a whole
// read, which takes a quarter of the time of kLength's.
constexpr std::int64_t kPastFourGiB = (std::int64_t{4} << 30) + 9;

// The percent that 标签2 shows while computing, or -1 when it shows something else.
int ShownPercent(const std::string& text) {
    const std::string prefix = kProgressPrefix;
    if (text.compare(0, prefix.size(), prefix) != 0 || text.back() != '%') {
        return -1;
    }
    return std::stoi(text.substr(prefix.size()));
}

// The text of a window, when the window answers within 250 ms; nullopt when it does not.
std::optional<std::string> AnsweredText(HWND window) {
    wchar_t text[256] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, 250, &copied)) {
        return std::nullopt;
    }
    return ToUtf8(std::wstring_view(text, copied));
}

// Two clicks of the left mouse button in the middle of the window, as a person double-clicks.
// Every event carries the place: Wine takes a press without one where the X pointer was before.
void DoubleClick(HWND window) {
    // The file dialog that has just closed may not have given the window its input back yet:
    // a click on a disabled or inactive window is lost.
    const HWND root = GetAncestor(window, GA_ROOT);
    SetForegroundWindow(root);
    WaitUntil([root] { return IsWindowEnabled(root) != FALSE && GetForegroundWindow() == root; });
    RECT bounds;
    GetWindowRect(window, &bounds);
    const LONG x = ((bounds.left + bounds.right) / 2) * 65535 / GetSystemMetrics(SM_CXSCREEN);
    const LONG y = ((bounds.top + bounds.bottom) / 2) * 65535 / GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[5] = {};
    const DWORD flags[5] = {0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN,
                            MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 5; ++i) {
        inputs[i].type = INPUT_MOUSE;
        inputs[i].mi.dx = x;
        inputs[i].mi.dy = y;
        inputs[i].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags[i];
    }
    SendInput(5, inputs, sizeof(INPUT));
}

class SparseFile {
  public:
    SparseFile() : path_(folder_.Write("quilmar-e2e-long.bin", "123456789")) {
        extended_ = SetLength(kLength);
    }
    bool extended() const { return extended_; }
    const std::string& path() const { return path_; }

    // Cuts or extends the file to this length, as another program may while the Checker holds
    // the file open for reading.
    bool SetLength(std::int64_t length) const {
        const HANDLE handle =
            CreateFileW(ToWide(path_).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = length;
        const bool set = handle != INVALID_HANDLE_VALUE &&
                         SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
        CloseHandle(handle);
        return set;
    }

  private:
    TempFolder folder_;
    std::string path_;
    bool extended_ = false;
};

class LongComputeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(checker.window(), nullptr) << "the window did not show";
        ASSERT_TRUE(checker.WaitUntilReady());
        ASSERT_TRUE(file.extended());
    }

    void ChooseFile() const {
        ASSERT_TRUE(checker.ChooseInDialog(file.path()))
            << "编辑框1 shows \"" << checker.Text(UnitId::PathBox) << "\"";
    }

    void StartAndWaitForProgress() const {
        checker.Click(UnitId::Compute);
        ASSERT_TRUE(WaitUntil([&] { return ShownPercent(checker.Text(UnitId::Result)) >= 0; }))
            << "no progress, the result shows \"" << checker.Text(UnitId::Result) << "\"";
    }

    bool Enabled(UnitId id) const { return IsWindowEnabled(checker.Unit(id)) != FALSE; }

    const SparseFile file;
    CheckerProcess checker;
};

TEST_F(LongComputeTest, ShowsRisingProgressAnswersAtOnceAndCancelsWithEnter) {
    checker.SetText(UnitId::HexBox, "00");
    checker.Click(UnitId::Compute);
    ASSERT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Result) == "4E08BFB4"; }));
    ASSERT_NO_FATAL_FAILURE(ChooseFile());

    ASSERT_NO_FATAL_FAILURE(StartAndWaitForProgress());
    EXPECT_EQ(checker.Text(UnitId::Compute), "取  消");
    for (const UnitId input : {UnitId::ChooseFile, UnitId::PathBox, UnitId::HexBox}) {
        EXPECT_FALSE(Enabled(input)) << static_cast<int>(input);
    }
    // Every look at the window while it computes is answered within 250 ms, and the percent
    // rises.
    const int first = ShownPercent(checker.Text(UnitId::Result));
    int unanswered = 0;
    EXPECT_TRUE(WaitUntil([&] {
        const std::optional<std::string> shown = AnsweredText(checker.Unit(UnitId::Result));
        unanswered += shown ? 0 : 1;
        return shown && ShownPercent(*shown) > first;
    })) << "the percent stays at "
        << first;
    EXPECT_EQ(unanswered, 0);
    EXPECT_TRUE(AnsweredText(checker.window()).has_value());

    ASSERT_EQ(checker.Focus(), checker.Unit(UnitId::Compute)) << "the only unit left to focus";
    checker.PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Compute) == "计  算"; }));
    EXPECT_EQ(checker.Text(UnitId::Result), "4E08BFB4");
    EXPECT_EQ(checker.Text(UnitId::PathBox), file.path());
    EXPECT_EQ(checker.Text(UnitId::Status), kFileOpened);
    for (const UnitId input : {UnitId::ChooseFile, UnitId::PathBox, UnitId::HexBox}) {
        EXPECT_TRUE(Enabled(input)) << static_cast<int>(input);
    }

    // The file is still chosen and open: computing again reads it from its start and gives the
    // checksum of what it holds then. Cut meanwhile, it is read whole in a quarter of the time.
    ASSERT_TRUE(file.SetLength(kPastFourGiB));
    char expected[16];
    std::snprintf(expected, sizeof expected, "%X",
                  static_cast<unsigned>(CrcAfterZeros(0x0376E6E7, kPastFourGiB - 9)));
    checker.Click(UnitId::Compute);
    EXPECT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Result) == expected; }, 180000))
        << "the result shows \"" << checker.Text(UnitId::Result) << "\"";
    EXPECT_EQ(checker.Text(UnitId::Compute), "计  算");
    EXPECT_EQ(checker.Text(UnitId::PathBox), "");
    EXPECT_EQ(checker.Text(UnitId::Status), kInstructions);
    EXPECT_TRUE(Enabled(UnitId::HexBox));
}

// The second click of a double click on 计  算 comes while the window still looks idle: it
// must not cancel the computation that the first click started.
TEST_F(LongComputeTest, ADoubleClickOnComputeStartsItWithoutCancellingIt) {
    ASSERT_NO_FATAL_FAILURE(ChooseFile());

    DoubleClick(checker.Unit(UnitId::Compute));

    ASSERT_TRUE(WaitUntil([&] { return ShownPercent(checker.Text(UnitId::Result)) >= 0; }));
    const int first = ShownPercent(checker.Text(UnitId::Result));
    EXPECT_TRUE(WaitUntil([&] {
        return checker.Text(UnitId::Compute) == "取  消" &&
               ShownPercent(checker.Text(UnitId::Result)) > first;
    })) << "the result shows \""
        << checker.Text(UnitId::Result) << "\"";
}

TEST_F(LongComputeTest, EscWhileComputingEndsTheProgramWithExitCodeZero) {
    ASSERT_NO_FATAL_FAILURE(ChooseFile());
    ASSERT_NO_FATAL_FAILURE(StartAndWaitForProgress());

    const ULONGLONG pressed = GetTickCount64();
    checker.PressKey(VK_ESCAPE);

    EXPECT_EQ(checker.WaitForExit(), 0);
    // For the record: under Wine any process, an idle one too, takes about two seconds to end.
    std::printf("the program ended %llu ms after Esc\n", GetTickCount64() - pressed);
}

}  // namespace
