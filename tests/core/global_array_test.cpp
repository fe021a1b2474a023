#include "runtime/global_array.h"

#include <gtest/gtest.h>

#include "tests/support/runtime_error_double.h"

namespace {

int CodeOfAccess(const GlobalArray<std::int32_t>& array, std::int64_t position) {
    try {
        array[position] = 7;
    } catch (const RuntimeErrorRaised& error) {
        return error.code;
    }
    return 0;
}

TEST(GlobalArray, BlockHoldsHeaderThenZeroedElements) {
    GlobalArray<std::int32_t> array;
    array.Allocate(256);
    std::int32_t header[2];
    std::memcpy(header, array.Block(), sizeof header);
    EXPECT_EQ(header[0], 1);
    EXPECT_EQ(header[1], 256);
    EXPECT_EQ(GlobalArray<std::int32_t>::BlockSize(256), 1032);
    EXPECT_EQ(GlobalArray<std::uint8_t>::BlockSize(65535), 65543);
    for (std::int64_t p = 1; p <= 256; ++p) {
        ASSERT_EQ(array[p], 0);
    }
    array.Release();
}

TEST(GlobalArray, PositionsOutsideRaiseTheirCodes) {
    GlobalArray<std::int32_t> array;
    array.Allocate(256);
    EXPECT_EQ(CodeOfAccess(array, 1), 0);
    EXPECT_EQ(CodeOfAccess(array, 256), 0);
    EXPECT_EQ(CodeOfAccess(array, 0), kErrorPositionBelowOne);
    EXPECT_EQ(CodeOfAccess(array, -1), kErrorPositionBelowOne);
    EXPECT_EQ(CodeOfAccess(array, 257), kErrorPositionAboveCount);
    EXPECT_EQ(CodeOfAccess(array, std::int64_t{1} << 40), kErrorPositionAboveCount);
    array.Release();
    EXPECT_EQ(CodeOfAccess(array, 1), kErrorPositionAboveCount);
}

TEST(AllocateBlock, AFailedAllocationReportsTheSizeAsked) {
    try {
        AllocateBlock(-1);
        FAIL() << "no runtime error";
    } catch (const RuntimeErrorRaised& error) {
        EXPECT_EQ(error.code, 0);
        EXPECT_EQ(error.message, "分配 -1 字节内存失败!");
    }
}

TEST(RuntimeErrorReport, TextHasTheCodeAndMessageParts) {
    EXPECT_EQ(RuntimeErrorReportText(4, RuntimeErrorMessage(4)),
              "运行时出错!\r\n\r\n错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1\r\n");
    EXPECT_EQ(RuntimeErrorReportText(1, RuntimeErrorMessage(1)),
              "运行时出错!\r\n\r\n错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围\r\n");
    EXPECT_EQ(RuntimeErrorReportText(0, "载入启动窗口失败"),
              "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n");
}

}  // namespace
