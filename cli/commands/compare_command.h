#pragma once

#include "cli/options/exit_status.h"
#include "cli/options/options.h"

// --compare: where two images of one firmware differ, and the checksum of each over the same
// span, so that a CRC that passes from one and fails from the other is explained. Each image
// is ELF, Intel HEX or S-records, known by how it starts, or else a binary at --base.
ExitStatus CompareImages(const Options& options);
