// Today's date by the system's clock and time zone, for the hosts' bridges.
#pragma once

#include "app/HostBridge.h"

namespace host {

// Day 0 when the system cannot tell.
CalendarDate localDate();

}  // namespace host
