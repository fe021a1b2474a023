#include "runtime/input_parts.h"

// Windows tells which pages of a file its cache holds only for pages mapped into a process, and
// only once they have been touched: it cannot tell cheaply whether parts would pay, so every
// input is read in order.
std::optional<PartedReading> ReadInParts(const OpenedInput&, const PartSizes&, const PartTake&,
                                         FileSpan) {
    return std::nullopt;
}

bool InSystemCache(const OpenedInput&, FileSpan) {
    return false;
}
