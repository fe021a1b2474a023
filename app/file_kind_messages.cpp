#include "app/file_kind_messages.h"

#include <vector>

#include "app/compare_texts.h"
#include "app/file_kind_text.h"
#include "app/stream_kind.h"
#include "core/crc32.h"
#include "formats/address_text.h"
#include "formats/psi_tables.h"

namespace {

// The PIDs a box lists before it only counts the others, so that it fits on the screen.
constexpr std::size_t kListedPids = 20;

std::string PidLine(const TableCounts& pid) {
    std::string line = "\r\nPID " + PidText(pid.pid) + "：" + std::to_string(pid.sections) +
                       " 个段，CRC 正确 " + std::to_string(pid.crcOk) + "，CRC 错误 " +
                       std::to_string(pid.crcBad);
    if (pid.noCrc != 0) {
        line += "，无 CRC " + std::to_string(pid.noCrc);
    }
    if (pid.incomplete != 0) {
        line += "，不完整 " + std::to_string(pid.incomplete);
    }
    return line;
}

std::string FirstBadLine(const std::optional<BadSection>& bad) {
    if (!bad) {
        return "\r\n没有 CRC 错误的段。";
    }
    return "\r\n第一个 CRC 错误的段：PID " + PidText(bad->pid) + "，" + TableLabel(bad->tableId) +
           "，从第 " + std::to_string(bad->packet + 1) + " 个包开始（偏移 " +
           std::to_string(bad->offset) + " 字节）";
}

}  // namespace

std::string ImageMessage(FileKindName kind, const ImageFacts& image) {
    const std::uint64_t length = image.span.end - image.span.start;
    return "固件映像（" + std::string(KindLabel(kind)) + "）\r\n地址：" +
           HexAddress(image.span.start) + " 至 " + HexAddress(image.span.end - 1) + "，共 " +
           std::to_string(length) + " 字节\r\n未写入的地址填充 FF：" +
           std::to_string(image.filled.gaps) + " 处，共 " + std::to_string(image.filled.filled) +
           " 字节\r\nCRC-32/MPEG-2：" + FormatChecksum(image.crc) + "\r\n" +
           std::string(RelatedWording(RelatedModel::kStm32PadFF, length)) + "：" +
           FormatChecksum(image.stm32);
}

std::string StreamMessage(const StreamFacts& stream) {
    std::string text = "传输流：" + std::to_string(stream.packetSize) + " 字节的包，共 " +
                       std::to_string(stream.packets) + " 个包";
    const std::vector<TableCounts> pids = CountsByPid(stream);
    for (std::size_t place = 0; place < pids.size() && place < kListedPids; ++place) {
        text += PidLine(pids[place]);
    }
    if (pids.size() > kListedPids) {
        text += "\r\n……另有 " + std::to_string(pids.size() - kListedPids) + " 个 PID";
    }
    return text + FirstBadLine(stream.firstBad);
}

std::string KindProblemMessage(std::string_view text) {
    std::string message = "无法读取文件中的固件映像：\r\n";
    message += text;
    return message;
}
