// Analytics calls handed to the host bridge.
#include "app/ZuvoAnalytics.h"

#include "app/HostBridge.h"

void ZuvoAnalytics::logScreen(const std::string& name) { HostBridge::current().logScreen(name); }

void ZuvoAnalytics::logAction(const std::string& a, const std::string& b) { HostBridge::current().logEvent(a, b); }
