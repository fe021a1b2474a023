#pragma once

#include <cstdint>
#include <string>

#include "formats/image_span.h"

// Addresses as messages about images write them.
std::string HexAddress(std::uint64_t address);  // "0x0800ABCD"
std::string SpanText(ImageSpan span);           // "0x08000000:0x08004000"
