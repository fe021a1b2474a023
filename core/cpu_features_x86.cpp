#include "core/cpu_features.h"

#include <cpuid.h>

#include <cstdint>

namespace {

bool Bit(unsigned reg, int bit) {
    return (reg >> bit & 1) != 0;
}

// The register state the operating system saves (XCR0). Callers check OSXSAVE first: without
// it the instruction does not exist.
std::uint64_t EnabledRegisterState() {
    unsigned low = 0;
    unsigned high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return std::uint64_t{high} << 32 | low;
}

CpuFeatures Detect() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return {};
    }
    const bool pclmul = Bit(ecx, 1), ssse3 = Bit(ecx, 9), sse41 = Bit(ecx, 19);
    const bool osxsave = Bit(ecx, 27), avx = Bit(ecx, 28);

    unsigned ebx7 = 0, ecx7 = 0;
    if (__get_cpuid_count(7, 0, &eax, &ebx7, &ecx7, &edx) == 0) {
        ebx7 = ecx7 = 0;
    }
    const bool avx2 = Bit(ebx7, 5), avx512f = Bit(ebx7, 16), avx512bw = Bit(ebx7, 30);
    const bool avx512vl = Bit(ebx7, 31), vpclmul = Bit(ecx7, 10);

    // LZCNT is an extended function: ABM on AMD, where it was first.
    unsigned ecxExtended = 0;
    if (__get_cpuid(0x80000001, &eax, &ebx, &ecxExtended, &edx) == 0) {
        ecxExtended = 0;
    }
    const bool lzcnt = Bit(ecxExtended, 5);

    const std::uint64_t state = osxsave ? EnabledRegisterState() : 0;
    constexpr std::uint64_t kYmmState = 0x6;   // SSE and AVX halves
    constexpr std::uint64_t kZmmState = 0xE6;  // and the opmask, upper-256 and high-16 banks
    const bool ymmSaved = (state & kYmmState) == kYmmState;
    const bool zmmSaved = (state & kZmmState) == kZmmState;

    CpuFeatures features;
    features.clmulSse = pclmul && ssse3 && sse41;
    features.clmulAvx2 = features.clmulSse && avx && avx2 && vpclmul && ymmSaved;
    features.clmulAvx512 = features.clmulAvx2 && avx512f && avx512bw && avx512vl && zmmSaved;
    features.lzcnt = lzcnt;
    return features;
}

}  // namespace

const CpuFeatures& DetectedCpuFeatures() {
    static const CpuFeatures features = Detect();
    return features;
}
