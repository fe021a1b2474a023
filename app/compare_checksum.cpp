#include "app/compare_checksum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/checker_actions.h"
#include "app/checker_texts.h"
#include "app/checker_window.h"
#include "app/compare_texts.h"
#include "app/compute_progress.h"
#include "app/file_checksum.h"
#include "core/expected_checksum.h"
#include "core/related_checksums.h"
#include "runtime/clipboard.h"
#include "runtime/files.h"
#include "runtime/message_box.h"

namespace {

// A value copied from a document often brings a line end or blanks with it.
std::string_view WithoutBlanksAround(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The related model whose value follows from the CRC-32/MPEG-2 value alone and is expected.
std::optional<RelatedModel> FollowingFromChecksum(std::uint32_t crc, std::uint32_t expected) {
    for (const RelatedModel model : kRelatedModels) {
        if (model != RelatedModel::kMpeg2 && RelatedValueOfMpeg2(model, crc) == expected) {
            return model;
        }
    }
    return std::nullopt;
}

// The related checksums of the file read again, or nothing after telling the user why not (or
// when the user cancelled the reading).
std::optional<RelatedChecksums> RelatedChecksumsOfFileAgain(const ShownChecksum& shown) {
    const FileOpening opening = OpenFileForReading(shown.filePath);
    if (opening.number == 0) {
        ShowMessageBox(OpenFailedMessage(shown.filePath, opening.failureReason), kIconStop);
        return std::nullopt;
    }
    const FileRelatedChecksums read =
        RelatedChecksumsOfFile(opening.number, 按钮3, ShowComputeProgress);
    EndComputeProgress();
    CloseFile(opening.number);
    if (read.stopped) {
        return std::nullopt;
    }
    if (!read.failureReason.empty()) {
        ShowMessageBox(ReadFailedMessage(read.failureReason), kIconStop);
        return std::nullopt;
    }
    if (read.sums.Of(RelatedModel::kMpeg2) != shown.crc) {
        ShowMessageBox(FileChangedMessage(shown.filePath), kIconExclamation);
        return std::nullopt;
    }
    return read.sums;
}

std::optional<RelatedChecksums> RelatedChecksumsOf(const ShownChecksum& shown) {
    if (!shown.filePath.empty()) {
        return RelatedChecksumsOfFileAgain(shown);
    }
    RelatedChecksummer checksummer;
    checksummer.Update(shown.hexData);
    return checksummer.Finish();
}

}  // namespace

void CompareWithClipboard() {
    if (!shownChecksum) {
        return;
    }
    const std::optional<std::string> clipboard = ReadTextFromClipboard();
    if (!clipboard) {
        ShowMessageBox(kClipboardBusyForCompareMessage, kIconExclamation);
        return;
    }
    const std::optional<std::uint32_t> expected =
        ParseExpectedChecksum(WithoutBlanksAround(*clipboard));
    if (!expected) {
        ShowMessageBox(kNoChecksumOnClipboardMessage, kIconExclamation);
        return;
    }
    const ShownChecksum& shown = *shownChecksum;
    if (*expected == shown.crc) {
        ShowMessageBox(ChecksumsEqualMessage(shown.crc), kIconInformation);
        return;
    }
    std::optional<RelatedModel> related = FollowingFromChecksum(shown.crc, *expected);
    std::uint64_t length = 0;
    if (!related) {
        const std::optional<RelatedChecksums> sums = RelatedChecksumsOf(shown);
        if (!sums) {
            return;
        }
        related = RelatedModelMatching(*sums, *expected);
        length = sums->length;
    }
    ShowMessageBox(ChecksumsDifferMessage(shown.crc, *expected, related, length), kIconExclamation);
}
