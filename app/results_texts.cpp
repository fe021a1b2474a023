#include "app/results_texts.h"

#include <cstdio>

namespace {

std::string_view StatusWord(RowStatus status) {
    switch (status) {
        case RowStatus::kFailed:
            return "FAILED";
        case RowStatus::kUnreadable:
            return "无法读取";
        case RowStatus::kMissing:
            return "缺少文件";
        case RowStatus::kNotInList:
            return "不在列表中";
        case RowStatus::kSkipped:
            return "已跳过";
        case RowStatus::kStopped:
            return "已停止";
        case RowStatus::kWaiting:
            return "";
        case RowStatus::kOk:
            return "OK";
        case RowStatus::kComputed:
            return "已计算";
    }
    return "";
}

// Bytes in the largest unit that keeps a number of at least 1: "1.5 GB".
std::string ByteText(double bytes) {
    constexpr std::array<std::string_view, 5> kUnits = {"B", "KB", "MB", "GB", "TB"};
    std::size_t unit = 0;
    while (bytes >= 1024 && unit + 1 < kUnits.size()) {
        bytes /= 1024;
        ++unit;
    }
    std::array<char, 32> number{};
    std::snprintf(number.data(), number.size(), unit == 0 ? "%.0f" : "%.1f", bytes);
    return std::string(number.data()) + " " + std::string(kUnits[unit]);
}

void AppendCount(std::string& line, std::string_view what, int count) {
    if (count > 0) {
        line.append("，").append(what).append(" ").append(std::to_string(count));
    }
}

}  // namespace

std::string_view SkippedLinkReason(bool junction) {
    return junction ? "目录联接，未进入" : "指向文件夹的符号链接，未进入";
}

std::string StatusText(const ResultRow& row) {
    std::string text(StatusWord(row.status));
    if (!row.detail.empty()) {
        text.append("：").append(row.detail);
    }
    return text;
}

std::string RelatedListedDetail(std::string_view relatedWording) {
    return "列表中的值是同一数据的" + std::string(relatedWording);
}

std::string ResultsStatusLine(const ResultCounts& counts, double bytesPerSecond,
                              int malformedLines) {
    std::string line = "已完成 " + std::to_string(counts.done) + " / " +
                       std::to_string(counts.total) + " 个文件，" +
                       ByteText(static_cast<double>(counts.bytes)) + "，" +
                       ByteText(bytesPerSecond) + "/s";
    AppendCount(line, "无法读取", counts.unreadable);
    AppendCount(line, "FAILED", counts.failed);
    AppendCount(line, "缺少文件", counts.missing);
    AppendCount(line, "不在列表中", counts.notInList);
    AppendCount(line, "格式不正确的行", malformedLines);
    AppendCount(line, "已跳过", counts.skipped);
    AppendCount(line, "隐藏或系统文件", counts.hiddenOrSystem);
    return line;
}

std::string WrittenFileLine(std::string_view path, std::string_view failureReason) {
    if (failureReason.empty()) {
        return "已写入 " + std::string(path);
    }
    return "无法写入 " + std::string(path) + "：" + std::string(failureReason);
}

std::string ListUnreadableMessage(std::string_view path, std::string_view failureReason) {
    return "无法读取校验列表：\r\n" + std::string(path) + "\r\n原因：" + std::string(failureReason);
}
