// Many files in the real Checker: a folder run in the results window, its list saved and checked
// by quilmar-crc, and the list verified by starting the Checker with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "runtime/win32/unique_handle.h"
#include "runtime/win32/utf16.h"
#include "tests/e2e/checker_process.h"
#include "tests/e2e/checksum_menu.h"
#include "tests/e2e/results_window.h"
#include "tests/support/file_kind_samples.h"
#include "tests/win32/support/folder_link.h"
#include "tests/win32/support/temp_folder.h"

namespace {

constexpr char kRelease[] = "发布 ✓";

// Deeper than the 260 characters that Windows once allowed in a path.
const std::string kLongName =
    std::string(100, 'a') + "\\" + std::string(100, 'b') + "\\" + std::string(60, 'c') + ".bin";

std::string QuotedCliPath() {
    std::string path = "\"Z:" QUILMAR_CLI_EXE "\"";
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The exit code of quilmar-crc run with these arguments in folder; -1 when it did not end.
int RunCliIn(const std::string& folder, const std::string& arguments) {
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(ToWide(folder).c_str());
    const ChildProcess cli(QuotedCliPath() + " " + arguments);
    SetCurrentDirectoryW(previous);
    const DWORD code = cli.ExitCode();
    return code == STILL_ACTIVE ? -1 : static_cast<int>(code);
}

std::string StatusOf(const std::vector<std::vector<std::string>>& rows, const std::string& name) {
    for (const std::vector<std::string>& cells : rows) {
        if (cells[0] == name) {
            return cells[3];
        }
    }
    return "no row";
}

std::string KindOf(const std::vector<std::vector<std::string>>& rows, const std::string& name) {
    for (const std::vector<std::string>& cells : rows) {
        if (cells[0] == name) {
            return cells[4];
        }
    }
    return "";
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(std::filesystem::path(ToWide(path)), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ResultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(ToWide(root.Path(kRelease)));
        Write("digits.bin", "123456789");
        Write("固件 firmware.hex", std::string(kIntelHexSample));
        Write("capture.ts", SampleStream(5, 2));
        const std::filesystem::path longPath = ToWide(InRelease(kLongName));
        std::filesystem::create_directories(longPath.parent_path());
        std::ofstream(longPath, std::ios::binary) << "a";
        ASSERT_GT(InRelease(kLongName).size(), 260u);
        std::filesystem::create_directory(ToWide(root.Path("目标")));
        root.Write("目标\\外.bin", "b");
        link.emplace(root.Path(kRelease), "链接", root.Path("目标"));
        ASSERT_TRUE(link->Made());
    }

    std::string InRelease(const std::string& name) const {
        return root.Path(std::string(kRelease) + "\\" + name);
    }
    void Write(const std::string& name, const std::string& content) const {
        root.Write(std::string(kRelease) + "\\" + name, content);
    }

    TempFolder root;
    // Removed before the folder, whose removal would follow it.
    std::optional<FolderLink> link;
};

TEST_F(ResultsTest, AFolderIsListedSavedCheckedByTheCliAndVerifiedFromItsList) {
    const std::string lockedPath = InRelease("locked.bin");
    Write("locked.bin", "x");
    UniqueHandle locked(CreateFileW(ToWide(lockedPath).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    CheckerProcess checker("\"" + root.Path(kRelease) + "\"");
    ASSERT_NE(checker.window(), nullptr);

    const HWND results = WaitForFinishedResults(checker.ProcessId());
    ASSERT_NE(results, nullptr) << "no finished results window";
    const auto rows = ListViewRows(ResultsUnit(results, 列表1));
    ASSERT_EQ(rows.size(), 6u);
    // Failures first once the run has ended: the stream's bad section, then the unreadable file.
    EXPECT_EQ(rows[0][0], "capture.ts");
    EXPECT_EQ(rows[0][3], "FAILED");
    EXPECT_EQ(rows[1][0], "locked.bin");
    EXPECT_TRUE(rows[1][3].starts_with("无法读取：")) << rows[1][3];
    EXPECT_EQ(StatusOf(rows, "digits.bin"), "已计算");
    EXPECT_EQ(StatusOf(rows, kLongName), "已计算");
    EXPECT_NE(KindOf(rows, "固件 firmware.hex"), "");
    EXPECT_EQ(StatusOf(rows, "链接"), "已跳过：指向文件夹的符号链接，未进入");
    const std::string statusLine = TextOf(ResultsUnit(results, 标签4));
    EXPECT_TRUE(statusLine.starts_with("已完成 6 / 6 个文件")) << statusLine;
    EXPECT_NE(statusLine.find("，已跳过 1"), std::string::npos) << statusLine;

    PostMessageW(ResultsUnit(results, 按钮5), BM_CLICK, 0, 0);
    const std::string list = root.Path(std::string(kRelease) + ".crc32mpeg2");
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(ToWide(list)); }));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(ResultsUnit(results, 标签4)) == "已写入 " + list; }));
    EXPECT_EQ(RunCliIn(root.Path(""), "--check \"" + list + "\""), 0);

    PostMessageW(ResultsUnit(results, 按钮6), BM_CLICK, 0, 0);
    const std::string csv = root.Path(std::string(kRelease) + ".csv");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(ResultsUnit(results, 标签4)) == "已写入 " + csv; }));
    const std::string exported = FileBytes(csv);
    EXPECT_TRUE(exported.starts_with("\xEF\xBB\xBF名称,大小,CRC-32/MPEG-2,状态,类型\r\n"));
    EXPECT_NE(exported.find("\r\ndigits.bin,9,376E6E7,已计算,\r\n"), std::string::npos);
    EXPECT_NE(exported.find("\r\nlocked.bin," + rows[1][1] + ",,无法读取："), std::string::npos);
    // The image's kind holds a comma, so its field is quoted.
    EXPECT_NE(exported.find(",已计算,\"" + KindOf(rows, "固件 firmware.hex") + "\"\r\n"),
              std::string::npos)
        << exported;

    locked = UniqueHandle(INVALID_HANDLE_VALUE);
    std::filesystem::remove(ToWide(InRelease("digits.bin")));
    Write("extra.bin", "a");
    CheckerProcess verifier("\"" + list + "\"");
    ASSERT_NE(verifier.window(), nullptr);
    const HWND verified = WaitForFinishedResults(verifier.ProcessId());
    ASSERT_NE(verified, nullptr) << "no finished results window for the list";
    const auto listed = ListViewRows(ResultsUnit(verified, 列表1));
    const std::string release = std::string(kRelease) + "\\";
    EXPECT_EQ(StatusOf(listed, release + "digits.bin"), "缺少文件");
    EXPECT_EQ(StatusOf(listed, release + "extra.bin"), "不在列表中");
    EXPECT_EQ(StatusOf(listed, release + "locked.bin"), "不在列表中");
    EXPECT_EQ(StatusOf(listed, release + "固件 firmware.hex"), "OK");
    EXPECT_EQ(StatusOf(listed, release + kLongName), "OK");
    EXPECT_EQ(StatusOf(listed, release + "capture.ts"), "FAILED");
    EXPECT_EQ(StatusOf(listed, release + "链接"), "已跳过：指向文件夹的符号链接，未进入");
}

TEST_F(ResultsTest, CtrlCCopiesTheSelectedRowsAsListLines) {
    EmptyTheClipboard();
    CheckerProcess checker("\"" + root.Path(kRelease) + "\"");
    ASSERT_NE(checker.window(), nullptr);
    const HWND results = WaitForFinishedResults(checker.ProcessId());
    ASSERT_NE(results, nullptr) << "no finished results window";
    const HWND list = ResultsUnit(results, 列表1);
    const auto rows = ListViewRows(list);
    const auto placeOf = [&rows](const std::string& name) {
        for (std::size_t place = 0; place < rows.size(); ++place) {
            if (rows[place][0] == name) {
                return static_cast<int>(place);
            }
        }
        return -1;
    };
    const int image = placeOf("固件 firmware.hex");
    const int digits = placeOf("digits.bin");
    // A skipped row has no checksum: it gives no line.
    const int link = placeOf("链接");
    ASSERT_GE(std::min({image, digits, link}), 0);

    SelectListRows(list, {link, image, digits});
    PressKeyIn(results, 'C', false, true);

    // The lines in the order shown.
    std::wstring expected;
    for (const int place : {std::min(image, digits), std::max(image, digits)}) {
        const std::vector<std::string>& cells = rows[static_cast<std::size_t>(place)];
        expected += ToWide(cells[2] + "  " + cells[0] + "\r\n");
    }
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == expected; }))
        << ToUtf8(ClipboardText().value_or(L"nothing"));
}

// A unit's place in its window's client area.
RECT PlaceIn(HWND window, HWND unit) {
    RECT place;
    GetWindowRect(unit, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

RECT Moved(RECT place, int right, int down) {
    OffsetRect(&place, right, down);
    return place;
}

RECT Grown(RECT place, int wider, int taller) {
    place.right += wider;
    place.bottom += taller;
    return place;
}

SIZE SizeOf(HWND window) {
    RECT bounds;
    GetWindowRect(window, &bounds);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// Made larger, the window's list fills it and the status line and buttons keep to its bottom
// right; made smaller than it first was, it stays at that size with everything in place.
TEST_F(ResultsTest, TheListFillsTheWindowAsItGrowsAndItNeverShrinksBelowItsFirstSize) {
    CheckerProcess checker("\"" + root.Path(kRelease) + "\"");
    ASSERT_NE(checker.window(), nullptr);
    const HWND results = WaitForFinishedResults(checker.ProcessId());
    ASSERT_NE(results, nullptr) << "no finished results window";
    const SIZE first = SizeOf(results);
    std::vector<std::pair<std::string_view, RECT>> places;
    for (const std::string_view unit : kResultsUnitOrder) {
        places.emplace_back(unit, PlaceIn(results, ResultsUnit(results, unit)));
    }
    const auto expected = [&places](int wider, int taller) {
        std::vector<std::pair<std::string_view, RECT>> moved;
        for (const auto& [unit, place] : places) {
            if (unit == 列表1) {
                moved.emplace_back(unit, Grown(place, wider, taller));
            } else if (unit == 标签4) {
                moved.emplace_back(unit, Grown(Moved(place, 0, taller), wider, 0));
            } else {
                moved.emplace_back(unit, Moved(place, wider, taller));
            }
        }
        return moved;
    };
    const auto placesNow = [results] {
        std::vector<std::pair<std::string_view, RECT>> now;
        for (const std::string_view unit : kResultsUnitOrder) {
            now.emplace_back(unit, PlaceIn(results, ResultsUnit(results, unit)));
        }
        return now;
    };
    const auto same = [](const auto& left, const auto& right) {
        return std::ranges::equal(left, right, [](const auto& a, const auto& b) {
            return a.first == b.first && EqualRect(&a.second, &b.second);
        });
    };

    SetWindowPos(results, nullptr, 0, 0, first.cx + 200, first.cy + 150,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(WaitUntil([&] { return same(placesNow(), expected(200, 150)); }));

    SetWindowPos(results, nullptr, 0, 0, first.cx / 2, first.cy / 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(WaitUntil([&] { return same(placesNow(), places); }));
    const SIZE smallest = SizeOf(results);
    EXPECT_EQ(smallest.cx, first.cx);
    EXPECT_EQ(smallest.cy, first.cy);

    // Its frame's edges size it, though they look as a fixed frame's.
    RECT frame;
    GetWindowRect(results, &frame);
    const auto hitAt = [results](LONG x, LONG y) {
        return SendMessageW(results, WM_NCHITTEST, 0, MAKELPARAM(x, y));
    };
    const LONG middle = (frame.top + frame.bottom) / 2;
    EXPECT_EQ(hitAt(frame.right - 1, middle), HTRIGHT);
    EXPECT_EQ(hitAt(frame.left, middle), HTLEFT);
    EXPECT_EQ(hitAt(frame.right - 1, frame.bottom - 1), HTBOTTOMRIGHT);
}

// A folder whose second file takes seconds to read: 8 GiB that the file holds no blocks for.
class LongResultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.Write("a.bin", "123456789");
        std::filesystem::resize_file(ToWide(folder.Write("b.big", "")), std::uintmax_t{8} << 30);
        folder.Write("c.bin", "a");
    }

    // The results window once it shows the first file done and reads the second.
    // The folder as the command line names it: a backslash before the closing quote would
    // escape it.
    std::string QuotedFolder() const {
        std::string path = folder.Path("");
        if (path.ends_with('\\')) {
            path.pop_back();
        }
        return "\"" + path + "\"";
    }

    HWND WhileReadingTheBigFile(const CheckerProcess& checker) const {
        HWND results = nullptr;
        WaitUntil([&] {
            results = FindResultsWindow(checker.ProcessId());
            return results != nullptr &&
                   NamesAndStatuses(results) == std::vector<std::string>{"a.bin 已计算"};
        });
        return results;
    }

    TempFolder folder;
};

TEST_F(LongResultsTest, StopKeepsWhatIsDoneAndStopsTheRest) {
    CheckerProcess checker(QuotedFolder());
    const HWND results = WhileReadingTheBigFile(checker);
    ASSERT_NE(results, nullptr) << "no results window reading the big file";
    EXPECT_TRUE(IsWindowEnabled(ResultsUnit(results, 按钮4)));

    PostMessageW(ResultsUnit(results, 按钮4), BM_CLICK, 0, 0);

    ASSERT_EQ(WaitForFinishedResults(checker.ProcessId()), results);
    EXPECT_EQ(NamesAndStatuses(results),
              (std::vector<std::string>{"b.big 已停止", "c.bin 已停止", "a.bin 已计算"}));
    EXPECT_EQ(checker.FindDialog(), nullptr);
}

TEST_F(LongResultsTest, ClosingTheWindowStopsTheWorkWithoutABox) {
    CheckerProcess checker(QuotedFolder());
    const HWND results = WhileReadingTheBigFile(checker);
    ASSERT_NE(results, nullptr) << "no results window reading the big file";

    PostMessageW(results, WM_CLOSE, 0, 0);

    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(results); }));
    EXPECT_TRUE(IsWindowVisible(checker.window()));
    EXPECT_EQ(checker.FindDialog(), nullptr);
    // The main window works as before.
    checker.SetText(UnitId::HexBox, "313233343536373839");
    checker.Click(UnitId::Compute);
    EXPECT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Result) == "376E6E7"; }))
        << checker.Text(UnitId::Result);
}

}  // namespace
