#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "release_facts.h"

// The Checker window as the program, its stored description and the tests that drive it from
// outside all know it: its id and title, its units by the names the description gives them, in
// stored order, and the instructions that 标签1 shows. Texts are UTF-8.

inline constexpr int kCheckerWindowId = 1;
inline constexpr std::string_view kCheckerTitle =
    QUILMAR_CHECKER_NAME "    开发者：" QUILMAR_COMPANY;

// The window's own name, by which its events (drops, the copy key) are bound.
inline constexpr std::string_view 窗口1 = "窗口1";

inline constexpr std::string_view 标签1 = "标签1";              // status and instructions
inline constexpr std::string_view 标签2 = "标签2";              // the checksum
inline constexpr std::string_view 标签3 = "标签3";              // "CRC32校验码："
inline constexpr std::string_view 编辑框1 = "编辑框1";          // the chosen file's path
inline constexpr std::string_view 编辑框2 = "编辑框2";          // hexadecimal input
inline constexpr std::string_view 按钮1 = "按钮1";              // "选择文件"
inline constexpr std::string_view 按钮3 = "按钮3";              // "计  算"
inline constexpr std::string_view 通用对话框1 = "通用对话框1";  // the file-open dialog

// The units in the order the window stores them. The support library gives each unit its place
// in this order, counted from 1, as its control id.
inline constexpr std::array kCheckerUnitOrder = {标签3, 标签2,   标签1,       编辑框2,
                                                 按钮1, 编辑框1, 通用对话框1, 按钮3};

// The control id of the unit with this name, or 0 when the window has no such unit.
constexpr int CheckerControlId(std::string_view unit) {
    for (std::size_t place = 0; place < kCheckerUnitOrder.size(); ++place) {
        if (kCheckerUnitOrder[place] == unit) {
            return static_cast<int>(place) + 1;
        }
    }
    return 0;
}

// What 标签1 shows at start and after every computation.
inline constexpr std::string_view kInstructions =
    "请先选择需要计算的数据文件\r\n"
    "或者在下面输入十六进制的数据\r\n"
    "注意，中间不能有空格，回车或其他无关字符";
