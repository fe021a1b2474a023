#include "core/crc_model_registers.h"

#include <algorithm>

const CrcModelRegisters& TheCrcModelRegisters() {
    static const CrcModelRegisters kRegisters = [] {
        CrcModelRegisters made;
        for (std::size_t m = 0; m < kCrcModels.size(); ++m) {
            const CrcModel& model = kCrcModels[m];
            const auto same = std::find_if(
                made.registers.begin(), made.registers.end(), [&](const CrcShiftRegister& r) {
                    return r.Polynomial() == model.polynomial && r.Reflected() == model.reflected;
                });
            made.ofModel[m] = static_cast<std::size_t>(same - made.registers.begin());
            if (same == made.registers.end()) {
                made.registers.emplace_back(model.polynomial, model.reflected);
            }
        }
        return made;
    }();
    return kRegisters;
}
