// Analytics through the host: one screen name per scene creation, and named events.
#pragma once

#include <string>

class ZuvoAnalytics {
public:
    static void logScreen(const std::string& name);
    static void logAction(const std::string& a, const std::string& b);
};
