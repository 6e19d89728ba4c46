// SPDX-License-Identifier: MIT
#pragma once

/// Makes each buffer of 4 MiB or more a mapping of its own, given back to the system as soon as
/// it is freed, and lets a heap keep up to 16 MiB free at its top, so that buffers of a MiB or
/// two freed and taken again do not go back and forth. The C library otherwise sets both after
/// the largest buffer freed so far (up to 32 and 64 MiB), and takes the buffers below that from
/// heaps that keep what is freed in them: a list of a million lines then peaked at 369 MiB
/// instead of 275, and took half as long again. With mappings from 1 MiB, a save mapped each
/// MiB it encoded anew, and left the window's timers waiting twice as long. Call it first in
/// `main`.
void MapLargeBuffersApart();
