#pragma once

#include <string>

// The boxes of the comparison with the clipboard's checksum, as the user reads them: for the
// tests of the program's routines and of the real program alike.

// The STM32 unit's checksum, as the box names it; a pad choice may follow.
inline const std::string kStm32 = "STM32 CRC 单元按 32 位小端字输入的结果";

// The box of two checksums that differ, naming the related checksum that the copied one is, if
// it is one.
inline std::string DifferBox(const std::string& computed, const std::string& clipboard,
                             const std::string& related = "") {
    std::string text = "校验码不一致！\r\n计算结果：" + computed + "\r\n剪贴板：" + clipboard;
    if (!related.empty()) {
        text += "\r\n剪贴板中的值是同一数据的" + related + "。";
    }
    return text;
}
