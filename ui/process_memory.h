// SPDX-License-Identifier: MIT
#pragma once

/// Makes each buffer of 1 MiB or more a mapping of its own, given back to the system as soon as
/// it is freed. The C library otherwise raises that size to that of the largest buffer freed,
/// up to 32 MiB, and takes smaller buffers from heaps that keep what is freed in them: after
/// the window had let go of its worker's tables and of its texts' pieces, a list of a million
/// lines peaked 40 to 60 MiB higher or not, as the timing fell. Call it first in `main`.
void MapLargeBuffersApart();
