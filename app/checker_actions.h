#pragma once

#include <string_view>

#include "runtime/files.h"

// The chosen data file, 0 while none is open. Set by ChooseFileClicked; closed and reset by
// the computation that uses it.
extern FileNumber openFileNumber;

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
