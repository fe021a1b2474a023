#pragma once

// What the CPU and the operating system let the checksum paths use: each flag is true only
// when every instruction set its path is compiled with is present and, for the wide registers,
// the operating system saves them across task switches. Read once, on first use. A build
// fills the flags of its own CPU family; the others stay false.
struct CpuFeatures {
    bool clmulSse = false;     // x86: PCLMULQDQ, SSSE3, SSE4.1
    bool clmulAvx2 = false;    // and AVX, AVX2, VPCLMULQDQ, 256-bit state enabled
    bool clmulAvx512 = false;  // and AVX-512 F, BW, VL, 512-bit state enabled
    bool lzcnt = false;        // x86: LZCNT, for the gcd's word steps
    bool armCrc32 = false;     // 64-bit ARM: the CRC32 instructions
    bool armPmull = false;     // 64-bit ARM: PMULL on 64-bit lanes (with Advanced SIMD)
};

const CpuFeatures& DetectedCpuFeatures();
