// A small web site on the loopback interface for the web view's window test: two store pages that
// link each other and one link outside the store. Prints its port, then serves until killed.
//   site_server PORTFILE
#include <cstdio>
#include <fstream>
#include <string>

#include "loopback_http.h"

namespace {

const char* kPageStyle =
    "<style>body{margin:0;font:40px sans-serif;background:#fff8e0}"
    "a{display:block;margin:20px;padding:40px;border-radius:20px;text-decoration:none;color:#222}"
    ".in{background:#9fd8ff}.out{background:#ffb0a0}</style>";

std::string page(const std::string& title, const std::string& body) {
    return "<!doctype html><html><head><meta charset=utf-8><title>" + title + "</title>" + kPageStyle +
           "</head><body><h1 style='margin:20px'>" + title + "</h1>" + body + "</body></html>";
}

// The outside link names the same server by another host name: not the store domain.
std::string respond(const std::string& path, int port) {
    const std::string outside = "http://localhost:" + std::to_string(port) + "/outside";
    if (path == "/com.zuvoworks.tarvoklinik/android") {
        return page("Store page one",
                    "<a class=in id=two href='/store/two'>Store page two</a>"
                    "<a class=out id=out href='" +
                        outside + "'>Outside the store</a>");
    }
    if (path == "/store/two") {
        return page("Store page two", "<a class=in href='/com.zuvoworks.tarvoklinik/android'>Back to page one</a>");
    }
    if (path == "/outside") return page("Outside", "This page must never show in the game.");
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: site_server PORTFILE\n");
        return 2;
    }
    int port = 0;
    testing_support::LoopbackHttp server([&port](const std::string& path, int) {
        testing_support::HttpReply reply;
        reply.body = respond(path, port);
        reply.status = reply.body.empty() ? 404 : 200;
        reply.contentType = "text/html; charset=utf-8";
        return reply;
    });
    port = server.port();
    if (port == 0) return 1;
    std::ofstream(argv[1]) << port << '\n';
    server.serveHere();
}
