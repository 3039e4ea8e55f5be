// How many cores this process may run on.
#pragma once

namespace lantern {

// The affinity mask where the system tells it (a run pinned to two cores gets 2), else the
// machine's core count; at least 1.
int availableCores();

}  // namespace lantern
