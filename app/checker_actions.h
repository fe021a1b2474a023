#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files.h"

// The chosen data file, 0 while none is open. Set by ChooseFileClicked; closed and reset by
// the computation that uses it.
extern FileNumber openFileNumber;

// The checksum that 标签2 shows and what it was computed over, so that it can be computed again.
// The file is remembered by its full path only: it stays closed after the computation.
struct ShownChecksum {
    std::uint32_t crc = 0;
    std::string filePath;               // the data file's; empty when computed over hex data
    std::vector<std::uint8_t> hexData;  // the decoded hexadecimal data, when not over a file
};

// Set by every computation that shows its result; nothing before the first.
extern std::optional<ShownChecksum> shownChecksum;

// Click on 按钮1: lets the user pick a data file, then chooses it.
void ChooseFileClicked();

// Chooses the data file at path, wherever the name comes from: opens it, closes the file chosen
// before and shows its path and the status. When it cannot be opened, tells the user why and
// changes nothing. True when the file was chosen.
bool ChooseFile(std::string_view path);

// Click on 按钮3: the checksum of the open file or, without one, of the hexadecimal text; shows
// it and puts the window back into its first state. User errors leave everything as it was. A
// file that takes longer than a moment shows its progress, and 按钮3 then cancels it.
void ComputeClicked();
