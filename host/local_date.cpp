// The system's local date.
#include "local_date.h"

#include <ctime>

namespace host {

CalendarDate localDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace host
