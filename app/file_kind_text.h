#pragma once

#include <string>
#include <string_view>

#include "app/file_kind.h"

// What a file is, in a few words for a list, in the words of quilmar-crc's reports.

// "Intel HEX", "S-record", "ELF", "transport stream"; empty for a plain file.
std::string_view KindLabel(FileKindName kind);

// "Intel HEX image 0x08000000:0x08010028, fill FF: CRC 1A2B3C4D, STM32 5E6F7A8B".
std::string ImageText(FileKindName kind, const ImageFacts& image);

// "188-byte packets, 372 sections, 1 bad CRC on PID 0x1000": the PIDs with bad CRCs, or "no bad
// CRC".
std::string StreamText(const StreamFacts& stream);

// Why a file of this kind cannot be read as one: "Intel HEX: line 3: ...".
std::string KindProblemText(FileKindName kind, std::string_view problem);

// "0x1000".
std::string PidText(std::uint16_t pid);
