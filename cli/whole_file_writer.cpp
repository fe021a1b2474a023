#include "cli/whole_file_writer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "runtime/console_text.h"
#include "runtime/file_streams.h"

namespace {

// Names beside the target that a new file may take, tried in turn while they are taken.
constexpr int kTemporaryNames = 100;

// The shortest run of zeros that is left as a hole.
constexpr std::size_t kHoleSize = 64 * 1024;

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
        const NewFile created = CreateNewFile(temporary_);
        if (created.stream != nullptr || !created.nameTaken || attempt + 1 == kTemporaryNames) {
            stream_ = created.stream;
            failure_ = created.failureReason;
            if (stream_ == nullptr) {
                temporary_.clear();  // not ours to remove
            }
            return;
        }
    }
}

WholeFileWriter::~WholeFileWriter() {
    Discard();
}

void WholeFileWriter::Write(std::span<const std::uint8_t> bytes) {
    if (!failure_.empty()) {
        return;
    }
    // Long runs of zeros are skipped, not written: where the file system keeps holes, copying a
    // sparse file then costs neither disk space nor time.
    if (bytes.size() >= kHoleSize && IsZero(bytes)) {
        end_ += bytes.size();
        return;
    }
    if (written_ != end_) {
        failure_ = ::WriteAt(stream_, end_, bytes);
    } else if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        failure_ = LastStreamFailure();
    }
    end_ += bytes.size();
    written_ = end_;
}

void WholeFileWriter::Write(std::string_view text) {
    Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void WholeFileWriter::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (failure_.empty()) {
        failure_ = ::WriteAt(stream_, offset, bytes);
        written_ = std::max(written_, offset + bytes.size());
        end_ = std::max(end_, written_);
    }
}

std::string WholeFileWriter::Commit() {
    // A hole at the end is made part of the file by its last byte.
    if (failure_.empty() && written_ != end_) {
        const std::uint8_t zero[1] = {0};
        failure_ = ::WriteAt(stream_, end_ - 1, zero);
    }
    if (failure_.empty() && std::fclose(std::exchange(stream_, nullptr)) != 0) {
        failure_ = LastStreamFailure();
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

void WholeFileWriter::Discard() {
    if (stream_ != nullptr) {
        std::fclose(std::exchange(stream_, nullptr));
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
