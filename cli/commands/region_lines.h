#pragma once

#include "cli/input/image_input.h"
#include "cli/options/firmware_options.h"

// --regions: what covered the checksummed span, a line for each run the file wrote (with the
// lines or segments that wrote it) and for each gap (with the fill byte it took), printed
// before the checksum line.
void PrintRegions(const ImageInput& input, const FirmwareOptions& options);
