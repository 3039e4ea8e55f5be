// A small web site on the loopback interface for the web view's window test: two store pages that
// link each other and one link outside the store. Prints its port, then serves until killed.
//   site_server PORTFILE
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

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
    int server = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(server, 16) != 0 ||
        getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        std::perror("site_server");
        return 1;
    }
    const int port = ntohs(addr.sin_port);
    std::ofstream(argv[1]) << port << '\n';
    for (;;) {
        int client = accept(server, nullptr, nullptr);
        if (client < 0) continue;
        char buffer[4096];
        ssize_t got = recv(client, buffer, sizeof buffer - 1, 0);
        std::string request(buffer, size_t(got > 0 ? got : 0));
        std::string path;
        if (request.rfind("GET ", 0) == 0) path = request.substr(4, request.find(' ', 4) - 4);
        const std::string body = respond(path, port);
        std::fprintf(stderr, "site_server: GET %s %s\n", path.c_str(), body.empty() ? "404" : "200");
        const std::string head =
            std::string("HTTP/1.1 ") + (body.empty() ? "404 Not Found" : "200 OK") +
            "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n";
        const std::string reply = head + body;
        for (size_t sent = 0; sent < reply.size();) {
            ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
        close(client);
    }
}
