// SPDX-License-Identifier: MIT
#pragma once

namespace emoconv::bench {

/// Keeps this process, and the processes it starts, on the core it runs on, and says which:
/// the cores of a virtual machine may run at different speeds, so figures to compare are
/// measured on one.
void StayOnThisCore();

}  // namespace emoconv::bench
