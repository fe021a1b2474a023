#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// An input that a command-line program reads: a file it names, or its standard input. Its bytes
// come in order through Read; a regular file also tells its length, and may be read in parts at
// once (runtime/input_parts.h). All reading goes through the system's own calls, never through
// a C library buffer, so that no byte is held where another reader of the same input misses it.
class OpenedInput {
  public:
    // Opens the file called name to read its bytes. Names are UTF-8: on Windows the file is
    // opened by its UTF-16 name, so that any name works whatever the code page, and a path of any
    // length works; elsewhere a name is bytes and passed on as it is.
    explicit OpenedInput(const std::string& name);

    // Standard input, delivering raw bytes: Windows would otherwise turn CR LF into LF and stop
    // at the first Ctrl+Z.
    static OpenedInput StandardInput();

    OpenedInput(OpenedInput&& other) noexcept;
    OpenedInput& operator=(OpenedInput&&) = delete;
    OpenedInput(const OpenedInput&) = delete;
    OpenedInput& operator=(const OpenedInput&) = delete;
    // Closes a named file; standard input stays open.
    ~OpenedInput();

    bool IsOpen() const { return descriptor_ >= 0; }
    // Why the input could not be opened, in the system's words; empty when it is open.
    const std::string& FailureReason() const { return failureReason_; }
    // Whether it could not be opened because no file of that name exists.
    bool Missing() const { return missing_; }

    // Standard input is read only in order, from where it stands, even from a regular file:
    // whoever handed it over may have read some of it already.
    bool IsStandardInput() const { return !owned_; }

    // The length of a regular file as it was when opened; nullopt for anything else (a pipe, a
    // terminal, a device), which can only be read in order.
    std::optional<std::uint64_t> Length() const { return length_; }

    // The length as it is now, asked of the system again: whether the file changed while it was
    // read.
    std::optional<std::uint64_t> CurrentLength() const;

    // Reads the next bytes into destination: as many as one call of the system gives, none only
    // at the end or on a failure, when failureReason says why.
    struct Reading {
        std::size_t count = 0;
        std::string failureReason;
    };
    Reading Read(std::span<std::uint8_t> destination);

    // Moves past count bytes: a regular file by seeking, anything else by reading them into
    // chunk. Returns the reason when that fails, else "".
    std::string Skip(std::uint64_t count, std::span<std::uint8_t> chunk);

    // The system's descriptor of the input, for the platform's own readers of its parts.
    int Descriptor() const { return descriptor_; }

  private:
    OpenedInput(int descriptor, bool owned)
        : descriptor_(descriptor), owned_(owned), length_(CurrentLength()) {}

    std::string SeekAhead(std::uint64_t count);

    int descriptor_ = -1;
    bool owned_ = true;
    std::optional<std::uint64_t> length_;
    std::string failureReason_;
    bool missing_ = false;
};
