// The reflected table against its bitwise definition; the paths are checked with every other
// path in crc_engine_test.cpp.
#include "core/reflected_crc.h"

#include <gtest/gtest.h>

namespace {

TEST(ReflectedCrcTable, EntriesComeFromTheBitwiseDefinition) {
    EXPECT_EQ(ReflectedCrcTableEntry(0x00), 0x00000000u);
    EXPECT_EQ(ReflectedCrcTableEntry(0x01), 0x77073096u);
    EXPECT_EQ(ReflectedCrcTableEntry(0x80), kReflectedCrcPolynomial);
    EXPECT_EQ(ReflectedCrcTableEntry(0xFF), 0x2D02EF8Du);
}

}  // namespace
