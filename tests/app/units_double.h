#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the runtime double's window units hold (tests/app/runtime_double.h): the text or the
// number of a unit's property as the program last set it.
std::string UnitText(std::string_view unit, int property);
std::int32_t UnitNumber(std::string_view unit, int property);
