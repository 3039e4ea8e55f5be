// The routing table's columns by treatment.
#include "scenes/clinic/TreatmentRoutes.h"

// Discharge, irritation and squint break out to the shared return, so a value without a case of
// its own also gets the common column.
RouteColumn routeColumnOf(Treatment t) {
    switch (t) {
        case Treatment::Severe: return kColumnSevere;
        case Treatment::Mild: return kColumnMild;
        case Treatment::LazyEye: return kColumnLazyEye;
        case Treatment::Discharge:
        case Treatment::Irritation:
        case Treatment::Squint: break;
    }
    return kColumnCommon;
}

RouteCell routeCell(Treatment t, int code) {
    // Checked before the subtraction: code 0 would otherwise become a huge index, while code 7
    // reads row 6.
    if (code < 1 || code > kRouteCodes) return {};
    return kTreatmentRoutes[size_t(code - 1)][size_t(routeColumnOf(t))];
}
