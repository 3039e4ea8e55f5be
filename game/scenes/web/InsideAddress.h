// The one rule for what stays inside a web page: an http or https address whose host and port are
// those of the page's own server, without user-info. Everything else (another host, a subdomain,
// the host in the query or the fragment, another port, another scheme) goes out through the host
// bridge and so through the grown-up check.
#pragma once

#include <string>

bool isInsideAddress(const std::string& address, const std::string& server);
