#include "app/compare_texts.h"

#include "core/crc32.h"

std::string_view RelatedWording(RelatedModel related, std::uint64_t length) {
    // Over whole words the unit pads nothing, so both pads give the same value.
    const bool aligned = length % 4 == 0;
    switch (related) {
        case RelatedModel::kMpeg2:
            break;
        case RelatedModel::kMpeg2BytesReversed:
            return "计算结果的字节逆序（按小端顺序存放的校验码）";
        case RelatedModel::kBzip2:
            return "CRC-32/BZIP2（计算结果按位取反）";
        case RelatedModel::kIsoHdlc:
            return "CRC-32/ISO-HDLC（zlib、ZIP、以太网使用的 CRC-32）";
        case RelatedModel::kJamcrc:
            return "CRC-32/JAMCRC";
        case RelatedModel::kStm32PadFF:
            return aligned ? "STM32 CRC 单元按 32 位小端字输入的结果"
                           : "STM32 CRC 单元按 32 位小端字输入的结果（末尾不足 4 字节补 FF）";
        case RelatedModel::kStm32Pad00:
            return aligned ? "STM32 CRC 单元按 32 位小端字输入的结果"
                           : "STM32 CRC 单元按 32 位小端字输入的结果（末尾不足 4 字节补 00）";
    }
    return "CRC-32/MPEG-2";
}

std::string ChecksumsEqualMessage(std::uint32_t computed) {
    return "校验码一致：" + FormatChecksum(computed);
}

std::string ChecksumsDifferMessage(std::uint32_t computed, std::uint32_t expected,
                                   std::optional<RelatedModel> related, std::uint64_t length) {
    std::string text = "校验码不一致！\r\n计算结果：" + FormatChecksum(computed) + "\r\n剪贴板：" +
                       FormatChecksum(expected);
    if (related) {
        text += "\r\n剪贴板中的值是同一数据的";
        text += RelatedWording(*related, length);
        text += "。";
    }
    return text;
}

std::string FileChangedMessage(std::string_view path) {
    std::string text = "数据文件在计算之后已被修改，请重新计算：\r\n";
    text += path;
    return text;
}
