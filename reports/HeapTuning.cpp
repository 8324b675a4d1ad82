#include "reports/HeapTuning.h"

#include <malloc.h>

namespace tarvo::reports {

void keepLargeBuffersInHeap() {
    constexpr int kMapAbove = 64 * 1024 * 1024;
    constexpr int kTrimAbove = 128 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMapAbove);
    mallopt(M_TRIM_THRESHOLD, kTrimAbove);
}

}  // namespace tarvo::reports
