#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/crc_models.h"
#include "core/crc_shift_register.h"

// One register per generator and bit order among kCrcModels, so that the models that share
// them share every pass over the data.
struct CrcModelRegisters {
    std::vector<CrcShiftRegister> registers;
    std::array<std::size_t, kCrcModels.size()> ofModel{};  // index into registers
};

// Built once, on first use.
const CrcModelRegisters& TheCrcModelRegisters();
