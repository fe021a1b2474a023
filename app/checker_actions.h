#pragma once

#include "runtime/files.h"

// The chosen data file, 0 while none is open. Set by ChooseFileClicked; closed and reset by
// the computation that uses it.
extern FileNumber openFileNumber;

// Click on 按钮1: lets the user pick a data file, opens it and shows its path.
void ChooseFileClicked();

// Click on 按钮3: the checksum of the open file or, without one, of the hexadecimal text; shows
// it and puts the window back into its first state. User errors leave everything as it was. A
// file that takes longer than a moment shows its progress, and 按钮3 then cancels it.
void ComputeClicked();
