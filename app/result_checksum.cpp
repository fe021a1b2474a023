#include "app/result_checksum.h"

#include <optional>

#include "app/compare_texts.h"
#include "app/file_checksum.h"
#include "app/file_kind.h"
#include "app/results_texts.h"
#include "core/related_checksums.h"
#include "runtime/files.h"

namespace {

// The file, opened for the time of one reading.
class OpenedFile {
  public:
    explicit OpenedFile(std::string_view path) : opening_(OpenFileForReading(path)) {}
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    ~OpenedFile() { CloseFile(opening_.number); }

    const FileOpening& Opening() const { return opening_; }

  private:
    FileOpening opening_;
};

// Which related checksum of the file the listed value is, read again; empty when none is, or
// when the file no longer gives the computed checksum.
std::string RelatedDetail(const ResultRow& row, std::string_view stopUnit,
                          void (*showProgress)(std::int32_t percent)) {
    const OpenedFile file(row.path);
    if (file.Opening().number == 0) {
        return {};
    }
    const FileRelatedChecksums read =
        RelatedChecksumsOfFile(file.Opening().number, stopUnit, showProgress);
    if (!read.failureReason.empty() || read.stopped ||
        read.sums.Of(RelatedModel::kMpeg2) != *row.crc) {
        return {};
    }
    const std::optional<RelatedModel> related = RelatedModelMatching(read.sums, *row.listed);
    return related ? RelatedListedDetail(RelatedWording(*related, read.sums.length)) : "";
}

}  // namespace

bool ComputeRow(ResultRow& row, std::string_view stopUnit,
                void (*showProgress)(std::int32_t percent)) {
    FileChecksum checksum;
    FileKind kind;
    {
        const OpenedFile file(row.path);
        if (file.Opening().number == 0) {
            row.status = RowStatus::kUnreadable;
            row.detail = file.Opening().failureReason;
            return true;
        }
        row.size = FileLength(file.Opening().number);
        checksum = ChecksumOfFile(file.Opening().number, stopUnit, showProgress);
        if (!checksum.stopped && checksum.failureReason.empty() &&
            KindOfOpenFileStart(file.Opening().number) != FileKindName::kPlain) {
            kind = KindOfOpenFile(file.Opening().number, stopUnit, showProgress);
        }
    }
    if (checksum.stopped || kind.stopped) {
        row.status = RowStatus::kStopped;
        return false;
    }
    if (!checksum.failureReason.empty()) {
        row.status = RowStatus::kUnreadable;
        row.detail = checksum.failureReason;
        return true;
    }
    row.crc = checksum.crc;
    row.kind = kind.text;
    if (kind.failed) {
        // A bad section CRC fails the stream whatever the file's own checksum.
        row.status = RowStatus::kFailed;
    } else if (!row.listed) {
        row.status = RowStatus::kComputed;
    } else if (*row.listed == checksum.crc) {
        row.status = RowStatus::kOk;
    } else {
        row.status = RowStatus::kFailed;
        row.detail = RelatedDetail(row, stopUnit, showProgress);
    }
    return true;
}
