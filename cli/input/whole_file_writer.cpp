#include "cli/input/whole_file_writer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "formats/image_span.h"

namespace {

// Names beside the target that a new file may take, tried in turn while they are taken.
constexpr int kTemporaryNames = 100;

// Small writes (record lines) are gathered into writes of this size.
constexpr std::size_t kBufferSize = 64 * 1024;

// The shortest run of zeros that is left as a hole: fill of zeros comes in pieces this long.
constexpr std::size_t kHoleSize = kFillChunk;

bool IsZero(std::span<const std::uint8_t> bytes) {
    return bytes.front() == 0 && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0;
}

std::filesystem::path PathOf(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

}  // namespace

WholeFileWriter::WholeFileWriter(std::string name) : name_(std::move(name)) {
    for (int attempt = 0; attempt < kTemporaryNames; ++attempt) {
        temporary_ = name_ + ".tmp" + std::to_string(attempt);
        file_ = CreateNewFile(temporary_);
        if (file_.handle != -1 || !file_.nameTaken || attempt + 1 == kTemporaryNames) {
            break;
        }
    }
    if (file_.handle == -1) {
        failure_ = file_.failureReason;
        temporary_.clear();  // not ours to remove
    }
}

WholeFileWriter::~WholeFileWriter() {
    Discard();
}

void WholeFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (!failure_.empty() || bytes.empty()) {
        return;
    }
    // Long runs of zeros are skipped, not written: where the file system keeps holes, copying a
    // sparse file then costs neither disk space nor time.
    if (bytes.size() >= kHoleSize && IsZero(bytes)) {
        Flush();
        end_ += bytes.size();
        return;
    }
    if (buffer_.size() + bytes.size() > kBufferSize) {
        Flush();
    }
    if (bytes.size() >= kBufferSize) {
        Put(end_, bytes);
    } else {
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
    end_ += bytes.size();
}

void WholeFileWriter::Write(std::string_view text) {
    Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void WholeFileWriter::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    Flush();
    Put(offset, bytes);
    end_ = std::max(end_, offset + bytes.size());
}

std::string WholeFileWriter::Commit() {
    Flush();
    // A hole at the end is made part of the file by its last byte.
    if (written_ != end_) {
        const std::uint8_t zero[1] = {0};
        Put(end_ - 1, zero);
    }
    if (file_.handle != -1) {
        const std::string closed = CloseNewFile(file_);
        failure_ = failure_.empty() ? closed : failure_;
    }
    if (failure_.empty()) {
        failure_ = RenameReplacing(temporary_, name_);
    }
    if (failure_.empty()) {
        temporary_.clear();
    }
    Discard();
    return failure_;
}

void WholeFileWriter::Flush() {
    if (!buffer_.empty()) {
        Put(end_ - buffer_.size(), buffer_);
        buffer_.clear();
    }
}

void WholeFileWriter::Put(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (failure_.empty()) {
        failure_ = WriteBytesAt(file_, offset, bytes);
        written_ = std::max(written_, offset + bytes.size());
    }
}

void WholeFileWriter::Discard() {
    if (file_.handle != -1) {
        CloseNewFile(file_);
    }
    if (!temporary_.empty()) {
        std::error_code error;
        std::filesystem::remove(PathOf(std::exchange(temporary_, {})), error);
    }
}

bool SameFile(const std::string& first, const std::string& second) {
    std::error_code error;
    return std::filesystem::equivalent(PathOf(first), PathOf(second), error);
}
