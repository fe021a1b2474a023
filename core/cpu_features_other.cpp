#include "core/cpu_features.h"

// CPUs with no path of their own: slicing-by-16 serves them, and no flag is set.
const CpuFeatures& DetectedCpuFeatures() {
    static const CpuFeatures features;
    return features;
}
