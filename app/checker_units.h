#pragma once

#include <string_view>

// The Checker window and its units, by the names its window description gives them.
inline constexpr int kCheckerWindowId = 1;

inline constexpr std::string_view 标签1 = "标签1";              // status and instructions
inline constexpr std::string_view 标签2 = "标签2";              // the checksum
inline constexpr std::string_view 编辑框1 = "编辑框1";          // the chosen file's path
inline constexpr std::string_view 编辑框2 = "编辑框2";          // hexadecimal input
inline constexpr std::string_view 按钮1 = "按钮1";              // "选择文件"
inline constexpr std::string_view 按钮3 = "按钮3";              // "计  算"
inline constexpr std::string_view 通用对话框1 = "通用对话框1";  // the file-open dialog
