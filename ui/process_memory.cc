// SPDX-License-Identifier: MIT
#include "ui/process_memory.h"

#include <malloc.h>

void MapLargeBuffersApart() {
  // 4 << 20 is 4 MiB and 16 << 20 is 16 MiB, in bytes.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  mallopt(M_TRIM_THRESHOLD, 16 << 20);
}
