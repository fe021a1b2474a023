#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/input/checksummer.h"
#include "core/work_team.h"
#include "runtime/input_reading.h"

// Small files checksummed ahead, on the spare cores: a run that names many small files
// spends its time in the system's calls that open, read and close each, and cores make those side
// by side. Nothing is printed here: the caller takes each file's result in the order of the names
// and says what it says of any file, so that the output is the same whichever way it was read.

// A small regular file read whole.
struct FileChecksum {
    InputReading reading;
    Checksummer checksummer;
};

class SmallFilesAhead {
  public:
    // blank: what each file's bytes go into. helpers: the threads beside the caller's; none
    // leaves every file to the caller.
    explicit SmallFilesAhead(const Checksummer& blank, unsigned helpers = SpareCores());

    // How many names to hand over at once: many for each thread, so that waiting for each other
    // costs little beside the files; 1 where there are no helpers. A first window of fewer
    // names starts fewer helpers, none for fewer than two threads' share.
    std::size_t Window() const;

    // For each of names that is a small regular file, its reading; nullopt for every other name
    // ("-", anything that is not a regular file, a larger file, a name that cannot be looked at),
    // which the caller reads itself, as it would without this. A file that cannot be opened is
    // left to the caller too, which reports it in its place.
    std::vector<std::optional<FileChecksum>> Read(std::span<const std::string> names);

  private:
    Checksummer blank_;
    unsigned helpers_;
    // Started with the first window that has names for a helper.
    std::optional<WorkTeam> team_;
};
