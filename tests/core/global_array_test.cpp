#include "runtime/global_array.h"

#include <cstdint>
#include <limits>
#include <type_traits>

#include <gtest/gtest.h>

#include "runtime/copy_buffer.h"
#include "runtime/memory.h"
#include "tests/support/runtime_error_double.h"

namespace {

// An array owns its block: a copy would share it and free it twice.
static_assert(!std::is_copy_constructible_v<GlobalArray<std::int32_t>>);
static_assert(!std::is_copy_assignable_v<GlobalArray<std::int32_t>>);
// Read-only access hands out read-only elements.
static_assert(std::is_same_v<decltype(std::declval<const GlobalArray<std::int32_t>&>()[1]),
                             const std::int32_t&>);
static_assert(std::is_same_v<decltype(std::declval<const GlobalArray<std::int32_t>&>().Elements()),
                             const std::int32_t*>);

// The runtime failure that allocating reports, or "none".
std::string AllocationFailure(GlobalArray<std::int32_t>& array, std::int32_t count) {
    try {
        array.Allocate(count);
    } catch (const RuntimeErrorRaised& error) {
        return std::to_string(error.code) + " " + error.message;
    }
    return "none";
}

int CodeOfAccess(GlobalArray<std::int32_t>& array, std::int64_t position) {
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

// A second Allocate would lose the first block, to which the elements written so far belong.
TEST(GlobalArray, ASecondAllocateIsRefusedAndKeepsTheFirstBlock) {
    GlobalArray<std::int32_t> array;
    array.Allocate(4);
    array[4] = 7;
    const std::byte* block = array.Block();

    EXPECT_EQ(AllocationFailure(array, 8), "0 分配 40 字节内存失败!");

    EXPECT_EQ(array.Block(), block);
    EXPECT_EQ(array.Count(), 4);
    EXPECT_EQ(array[4], 7);
    array.Release();
    EXPECT_EQ(AllocationFailure(array, 8), "none") << "a released array takes a new block";
    array.Release();
}

// The size is checked before it is narrowed to the 32 bits of a block size.
TEST(GlobalArray, CountsWithoutABlockAreRefusedWithTheirSize) {
    struct Row {
        std::int32_t count;
        const char* failure;
    };
    const Row rows[] = {
        {-3, "0 分配 -4 字节内存失败!"},
        {std::numeric_limits<std::int32_t>::max(), "0 分配 8589934596 字节内存失败!"},
        {(std::numeric_limits<std::int32_t>::max() - 8) / 4 + 1, "0 分配 2147483648 字节内存失败!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        GlobalArray<std::int32_t> array;
        EXPECT_EQ(AllocationFailure(array, row.count), row.failure);
        EXPECT_EQ(array.Count(), 0);
    }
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

// The Checker reads files into such a block: the system's copy wants it on a page.
TEST(AllocateBlock, EveryBlockStartsOnAPage) {
    for (const std::int32_t size : {0, 1, 100, 4097, 1 << 20}) {
        void* block = AllocateBlock(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kCopyAlignment, 0u) << size;
        FreeBlock(block);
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
