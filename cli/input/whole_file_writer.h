#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_streams.h"

// Writes the file called name (UTF-8) so that it is never seen half written: first into a new
// file beside it, which takes name's place once complete. When anything fails, or the writer
// goes before Commit, the new file is removed and name is left as it was.
class WholeFileWriter {
  public:
    explicit WholeFileWriter(std::string name);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Appends bytes. The first failure is kept; what comes after it is not written.
    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view text);
    // Replaces bytes already written at offset, or places them past the end.
    void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);

    // The first failure so far, else an empty string.
    const std::string& Failure() const { return failure_; }

    // Completes the file under its name. Returns the first failure, else an empty string.
    std::string Commit();

  private:
    void Flush();
    void Put(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    void Discard();

    std::string name_;
    std::string temporary_;
    NewFile file_;
    std::string failure_;
    std::vector<std::uint8_t> buffer_;  // the bytes before end_ not yet written
    std::uint64_t end_ = 0;             // the file's length so far
    std::uint64_t written_ = 0;         // where the written bytes stop; a hole may follow
};

// Whether the two names lead to one existing file.
bool SameFile(const std::string& first, const std::string& second);
