#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The results window of many files as the program, its stored description and the tests that
// drive it from outside all know it: its id and title, and its units by name, in stored order.

inline constexpr int kResultsWindowId = 2;
inline constexpr std::string_view kResultsTitle = "CRC-32/MPEG-2 校验结果";

// The window's own name, by which its events (the copy key, its closing) are bound.
inline constexpr std::string_view 窗口2 = "窗口2";

inline constexpr std::string_view 列表1 = "列表1";  // the rows
inline constexpr std::string_view 标签4 = "标签4";  // the status line
inline constexpr std::string_view 按钮4 = "按钮4";  // "停止"
inline constexpr std::string_view 按钮5 = "按钮5";  // "保存列表"
inline constexpr std::string_view 按钮6 = "按钮6";  // "导出 CSV"

inline constexpr std::array kResultsUnitOrder = {列表1, 标签4, 按钮4, 按钮5, 按钮6};

// The control id of the unit with this name, or 0 when the window has no such unit.
constexpr int ResultsControlId(std::string_view unit) {
    for (std::size_t place = 0; place < kResultsUnitOrder.size(); ++place) {
        if (kResultsUnitOrder[place] == unit) {
            return static_cast<int>(place) + 1;
        }
    }
    return 0;
}
