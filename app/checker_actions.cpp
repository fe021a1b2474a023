#include "app/checker_actions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/checker_texts.h"
#include "app/checker_window.h"
#include "app/compute_progress.h"
#include "app/file_checksum.h"
#include "core/crc32.h"
#include "core/hex_decoder.h"
#include "runtime/message_box.h"
#include "runtime/units.h"

FileNumber openFileNumber = 0;
std::optional<ShownChecksum> shownChecksum;

namespace {

// The full path of the open file, as it was chosen.
std::string openFilePath;

// The checksum of the open file, or nothing after telling the user why it could not be read.
// Nothing either when the user cancelled: the file stays chosen, so computing starts it again.
std::optional<ShownChecksum> ChecksumOfOpenFile() {
    const FileChecksum checksum = ChecksumOfFile(openFileNumber, 按钮3, ShowComputeProgress);
    EndComputeProgress();
    if (checksum.stopped) {
        return std::nullopt;
    }
    if (!checksum.failureReason.empty()) {
        ShowMessageBox(ReadFailedMessage(checksum.failureReason), kIconStop);
        return std::nullopt;
    }
    return ShownChecksum{checksum.crc, openFilePath, {}};
}

// The characters of a UTF-8 text: every byte but the continuation bytes 10xxxxxx starts one.
std::int64_t CharacterCount(std::string_view text) {
    return std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; });
}

// The checksum of the hexadecimal text, or nothing after telling the user what is wrong with it.
std::optional<ShownChecksum> ChecksumOfHexText() {
    std::string text = GetTextProperty(编辑框2, kEditText);
    if (text.empty()) {
        ShowMessageBox(kNoInputMessage, kIconExclamation);
        return std::nullopt;
    }
    // The limit counts characters, as the user sees them. Refused before decoding: the decoder
    // would run past the end of hexBytes.
    const std::int64_t characters = CharacterCount(text);
    if (characters > kMaxHexDigits) {
        ShowMessageBox(HexTooLongMessage(characters), kIconExclamation);
        return std::nullopt;
    }
    // More bytes than characters means a character beyond ASCII, which is no digit; with more
    // bytes than the limit the decoder would run past the end of hexBytes too.
    const std::int32_t count =
        static_cast<std::int64_t>(text.size()) > kMaxHexDigits ? -1 : DecodeHexText(text);
    if (count == -1) {
        ShowMessageBox(kInvalidDataMessage, kIconStop);
        return std::nullopt;
    }
    const std::span<const std::uint8_t> bytes(hexBytes.Elements(), kHexCapacity);
    const std::span<const std::uint8_t> data = bytes.first(static_cast<std::size_t>(count));
    return ShownChecksum{CrcOverBytes(bytes, count), {}, {data.begin(), data.end()}};
}

}  // namespace

void ChooseFileClicked() {
    if (ShowDialog(通用对话框1)) {
        ChooseFile(GetTextProperty(通用对话框1, kDialogFileName));
    }
}

bool ChooseFile(std::string_view path) {
    const FileOpening opening = OpenFileForReading(path);
    if (opening.number == 0) {
        ShowMessageBox(OpenFailedMessage(path, opening.failureReason), kIconStop);
        return false;
    }
    CloseFile(openFileNumber);
    openFileNumber = opening.number;
    openFilePath = path;
    SetTextProperty(编辑框1, kEditText, path);
    SetTextProperty(标签1, kLabelCaption, kFileOpenedStatus);
    return true;
}

void ComputeClicked() {
    std::optional<ShownChecksum> computed =
        openFileNumber != 0 ? ChecksumOfOpenFile() : ChecksumOfHexText();
    if (!computed) {
        return;
    }
    SetTextProperty(标签2, kLabelCaption, FormatChecksum(computed->crc));
    shownChecksum = std::move(computed);
    SetTextProperty(编辑框2, kEditText, "");
    CloseFile(openFileNumber);
    openFileNumber = 0;
    SetTextProperty(编辑框1, kEditText, "");
    SetTextProperty(标签1, kLabelCaption, kInstructions);
}
