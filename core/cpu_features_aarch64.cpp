#include <sys/auxv.h>

#include "core/cpu_features.h"

namespace {

// The kernel reports only features that userspace may use, so no further checks are needed.
CpuFeatures Detect() {
    const unsigned long hwcap = getauxval(AT_HWCAP);
    CpuFeatures features;
    features.armCrc32 = (hwcap & HWCAP_CRC32) != 0;
    features.armPmull = (hwcap & HWCAP_PMULL) != 0;
    return features;
}

}  // namespace

const CpuFeatures& DetectedCpuFeatures() {
    static const CpuFeatures features = Detect();
    return features;
}
