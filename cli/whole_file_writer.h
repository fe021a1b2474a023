#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

// Writes the file called name (UTF-8) so that it is never seen half written: first into a new
// file beside it, which takes name's place once complete. When anything fails, or the writer
// goes before Commit, the new file is removed and name is left as it was.
class WholeFileWriter {
  public:
    explicit WholeFileWriter(std::string name);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // The first failure is kept; what comes after it is not written.
    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view text);
    // Replaces bytes already written at offset.
    void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);

    // The first failure so far, else an empty string.
    const std::string& Failure() const { return failure_; }

    // Completes the file under its name. Returns the first failure, else an empty string.
    std::string Commit();

  private:
    void Discard();

    std::string name_;
    std::string temporary_;
    std::FILE* stream_ = nullptr;
    std::string failure_;
    std::uint64_t end_ = 0;      // the file's length so far
    std::uint64_t written_ = 0;  // where its bytes stop; a hole follows up to end_
};

// Whether the two names lead to one existing file.
bool SameFile(const std::string& first, const std::string& second);
