// Built for the baseline CPU, so that the folding files, whatever their instruction sets, share
// no copy of this arithmetic with anyone.
#include "core/crc_bit_order.h"

LaneHalves MsbOrder::FoldKeysAt(std::uint64_t distance) {
    return {XPowModPRuntime(distance + 64), XPowModPRuntime(distance)};
}

LaneHalves ReflectedOrder::FoldKeysAt(std::uint64_t distance) {
    return {Key(XPowModPRuntime(distance - 32)), Key(XPowModPRuntime(distance + 32))};
}
