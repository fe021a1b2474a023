#include "runtime/read_ahead.h"

// Windows cannot tell cheaply which pages of a file its cache holds (runtime/win32/
// input_parts_win32.cpp): every input is read in order.
std::optional<std::string> ReadAhead(const OpenedInput&, const AheadSizes&, const AheadPrepare&,
                                     const AheadTake&) {
    return std::nullopt;
}
