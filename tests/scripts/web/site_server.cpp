// A small web site on the loopback interface: for the web view's window test two store pages that
// link each other and one link outside the store; for the locked view's test a store page (under
// /asks) that asks for a pop-up, a location, notifications and a download the moment it loads,
// with a download link to right-click; for the cross-promotion runs a feed of six apps
// with their pictures, and the impression address. Prints its port, then serves until killed.
//   site_server PORTFILE
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "lantern/image.h"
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
    if (path == "/asks/com.zuvoworks.tarvoklinik/android") {
        return page("Store asks",
                    "<a class=in id=file href='/asks/file.bin' download>Download a file</a>"
                    "<a class=out target=_blank href='/asks/popup'>A new window</a>"
                    "<script>"
                    "window.open('/asks/popup');"
                    "navigator.geolocation && navigator.geolocation.getCurrentPosition(function(){}, function(){});"
                    "window.Notification && Notification.requestPermission();"
                    "setTimeout(function(){ location.href = '/asks/file.bin'; }, 500);"
                    "</script>");
    }
    if (path == "/asks/popup") return page("Pop-up", "This window must never open.");
    return {};
}

constexpr const char* kPackage = "com.zuvoworks.tarvoklinik";
const char* const kUnits[] = {"icon_ads1", "icon_ads2", "icon_ads3", "icon_ads4", "exit_ads_en", "exit_ads_id"};

// Unit i is "kUnits[i]" with id 11 + i and the picture /img/i.png.
std::string feed(int port) {
    std::string ads;
    for (int i = 0; i < 6; ++i) {
        if (i) ads += ",";
        ads += "{\"id_unit\":" + std::to_string(11 + i) + ",\"name_unit\":\"" + kUnits[i] +
               "\",\"url_image\":\"http://127.0.0.1:" + std::to_string(port) + "/img/" + std::to_string(i) + ".png\"}";
    }
    return "{\"ads\":[" + ads + "]}";
}

// A square picture per unit: the icons small, the exit panel's large, each its own colour.
std::string picture(int i, const std::string& folder) {
    static const lantern::Color4B colours[] = {{230, 80, 80, 255},  {80, 170, 230, 255},  {90, 200, 110, 255},
                                               {240, 190, 60, 255}, {160, 100, 220, 255}, {240, 130, 50, 255}};
    const int side = i < 4 ? 96 : 300;
    lantern::Image image(side, side, colours[i]);
    for (int y = side / 4; y < 3 * side / 4; ++y)
        for (int x = side / 4; x < 3 * side / 4; ++x) image.set(x, y, {255, 255, 255, 255});
    const std::string path = folder + "/picture" + std::to_string(i) + ".png";
    lantern::savePng(image, path);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

testing_support::HttpReply promo(const std::string& path, int port, const std::string& folder) {
    testing_support::HttpReply reply;
    if (path == std::string("/cross/v2/ads_request/") + kPackage + "/android") {
        reply.body = feed(port);
        reply.contentType = "application/json";
    } else if (path.rfind("/img/", 0) == 0 && path.size() == 10 && path[5] >= '0' && path[5] <= '5') {
        reply.body = picture(path[5] - '0', folder);
        reply.contentType = "image/png";
    } else if (path.rfind("/cross/v2/ads_view/", 0) == 0) {
        reply.body = "ok";
    } else {
        reply.status = 404;
    }
    return reply;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: site_server PORTFILE\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + ".d";
    std::filesystem::create_directories(folder);
    // The handler runs on the server's thread and reads the port the constructor set before it
    // started that thread.
    testing_support::LoopbackHttp server([&server, &folder](const std::string& path, int) {
        const int port = server.port();
        if (path.rfind("/cross/", 0) == 0 || path.rfind("/img/", 0) == 0) return promo(path, port, folder);
        testing_support::HttpReply reply;
        if (path == "/asks/file.bin") {
            reply.body = std::string(4096, 'x');  // a type no page shows: a download
            return reply;
        }
        reply.body = respond(path, port);
        reply.status = reply.body.empty() ? 404 : 200;
        reply.contentType = "text/html; charset=utf-8";
        return reply;
    });
    if (server.port() == 0) return 1;
    std::ofstream(argv[1]) << server.port() << '\n';
    server.serveHere();
}
