// SPDX-License-Identifier: MIT
#include "ui/process_memory.h"

#include <malloc.h>

void MapLargeBuffersApart() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }
