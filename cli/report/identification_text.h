#pragma once

#include <cstdint>
#include <string>

#include "core/crc_identify.h"

// What --identify prints about its findings.

// A model as its catalogue name, or, outside the catalogue, its parameters as the catalogue
// writes them: "width=32 poly=0x04c11db7 init=0x00000000 refin=false refout=false
// xorout=0x00000000 check=0x89a1897f".
std::string ModelText(const CrcModel& model);

// One fitting combination, without a line break: the model, where and how the CRC is stored
// and what it covers, each part after two blanks ("CRC-32/ISO-HDLC  stored little-endian in the
// last 4 bytes  covers all other bytes but the first 2, as 16-bit words with their bytes
// swapped").
std::string FitText(const CrcFit& fit);

// The warning for a single sample: how likely it is that random data fits one of the
// combinations tried.
std::string CoincidenceWarning(std::uint64_t tried);
