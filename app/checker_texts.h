#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the Checker's actions tell the user, besides the instructions of its window
// (app/checker_window.h).

inline constexpr std::string_view kFileOpenedStatus = "数据文件已打开，请点击计算按钮开始计算 ...";
inline constexpr std::string_view kNoInputMessage = " 请选择数据文件或者输入十六进制数据";
inline constexpr std::string_view kInvalidDataMessage =
    "数据中有不属于十六进制范围内的字符，请核对后重新输入！";

// 按钮3's caption while a file computation can be cancelled.
inline constexpr std::string_view kCancelCaption = "取  消";

// The items of 标签2's menu.
inline constexpr std::string_view kCopyChecksumItem = "复制校验码";
inline constexpr std::string_view kCompareChecksumItem = "与剪贴板中的校验码比较";
// Added to 标签2's menu for a chosen firmware image or transport stream (app/file_kind_menu.h).
inline constexpr std::string_view kImageMenuItem = "按固件映像计算";
inline constexpr std::string_view kStreamMenuItem = "检查传输流";
inline constexpr std::string_view kClipboardBusyMessage =
    "剪贴板正被其他程序使用，校验码没有复制，请稍后再试！";

// Why a file could not be read whole, when the system gave no reason of its own.
inline constexpr std::string_view kShortReadReason = "读到的数据比文件长度少，文件可能正在被修改";
inline constexpr std::string_view kNoLengthReason = "无法得到文件的长度";

// The chosen file could not be opened.
std::string OpenFailedMessage(std::string_view path, std::string_view reason);

// The open file could not be read whole, so no checksum was computed.
std::string ReadFailedMessage(std::string_view reason);

// The hexadecimal text has more digits than the input can hold.
std::string HexTooLongMessage(std::int64_t digits);

// 标签2 while a file computation runs: "计算中 37%".
std::string ProgressText(std::int32_t percent);
