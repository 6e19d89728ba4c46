// SPDX-License-Identifier: MIT
#include "bench/one_core.h"

#include <sched.h>

#include <cstdio>

namespace emoconv::bench {

// Pins the process only when sched_getcpu found a core and sched_setaffinity succeeds; otherwise
// it runs unpinned and prints nothing.
void StayOnThisCore() {
  const int core = ::sched_getcpu();
  cpu_set_t one_core;
  CPU_ZERO(&one_core);
  CPU_SET(core, &one_core);
  if (core >= 0 && ::sched_setaffinity(0, sizeof one_core, &one_core) == 0) {
    std::printf("measured on core %d\n", core);
  }
}

}  // namespace emoconv::bench
