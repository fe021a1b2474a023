#include "app/checker_texts.h"

#include "core/hex_decoder.h"

std::string OpenFailedMessage(std::string_view path, std::string_view reason) {
    std::string text = "无法打开数据文件：\r\n";
    text += path;
    text += "\r\n原因：";
    text += reason;
    return text;
}

std::string ReadFailedMessage(std::string_view reason) {
    std::string text = "读取数据文件出错，没有计算校验码。\r\n原因：";
    text += reason;
    return text;
}

std::string HexTooLongMessage(std::int64_t digits) {
    return "十六进制数据太长：最多 " + std::to_string(kMaxHexDigits) + " 个字符，现在有 " +
           std::to_string(digits) + " 个。";
}

std::string ProgressText(std::int32_t percent) {
    return "计算中 " + std::to_string(percent) + "%";
}
