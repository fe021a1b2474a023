#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/formats/ts_writer.h"

// Files that are more than bytes, and what the Checker tells of them, as the user reads it: for
// the tests of the program's routines and of the real program alike.

// One image in both record formats: 10 bytes at 0x08000000, a gap of 22 bytes, 3 bytes at
// 0x08000020. Its values are quilmar-crc's for these files (--ihex, --srec, and with --stm32
// --pad FF), and crcmod's over the bytes filled in by hand.
inline constexpr std::string_view kIntelHexSample =
    ":020000040800F2\r\n"
    ":0A0000000102030405060708090ABF\r\n"
    ":03002000AABBCCAC\r\n"
    ":00000001FF\r\n";
inline constexpr std::string_view kSrecSample =
    "S005000066771D\n"
    "S30F080000000102030405060708090AB1\n"
    "S30808000020AABBCC9E\n"
    "S5030002FA\n"
    "S70508000000F2\n";
inline constexpr std::uint32_t kSampleImageCrc = 0xAD8F5FDE;
inline constexpr std::uint32_t kSampleImageStm32 = 0x50C5A0B7;

// The box of 标签2's item "按固件映像计算" for kIntelHexSample.
inline const std::string kIntelHexSampleBox =
    "固件映像（Intel HEX）\r\n"
    "地址：0x08000000 至 0x08000022，共 35 字节\r\n"
    "未写入的地址填充 FF：1 处，共 22 字节\r\n"
    "CRC-32/MPEG-2：AD8F5FDE\r\n"
    "STM32 CRC 单元按 32 位小端字输入的结果（末尾不足 4 字节补 FF）：50C5A0B7";

// A program's tables as a multiplexer sends them, round after round: the PAT, then the PMT on
// PID 0x1000, then a packet of video. The PMT of round bad has a bad CRC.
inline std::string SampleStream(int rounds, int bad, std::size_t packetSize = 188) {
    StreamWriter writer;
    const Bytes pmt = PmtSection(1, {{0x02, 0x0100}});
    for (int round = 0; round < rounds; ++round) {
        writer.Sections(0x0000, {PatSection({{1, 0x1000}})});
        writer.Sections(0x1000, {round == bad ? WithBadCrc(pmt) : pmt});
        writer.Filler();
    }
    const Bytes stream = writer.Stored(packetSize);
    return {stream.begin(), stream.end()};
}

// The box of 标签2's item "检查传输流" for SampleStream(5, 2).
inline const std::string kSampleStreamBox =
    "传输流：188 字节的包，共 15 个包\r\n"
    "PID 0x0000：5 个段，CRC 正确 5，CRC 错误 0\r\n"
    "PID 0x1000：5 个段，CRC 正确 4，CRC 错误 1\r\n"
    "第一个 CRC 错误的段：PID 0x1000，PMT (0x02)，从第 8 个包开始（偏移 1321 字节）";
