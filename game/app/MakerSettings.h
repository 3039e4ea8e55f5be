// The maker's addresses the game links to: its site, social pages, mail, and the base addresses
// of the two web pages. Harmless defaults of our own; the host may replace them at start-up. An
// empty page base means the page has no server and shows as offline.
#pragma once

#include <string>

struct MakerSettings {
    std::string site = "https://tarvo-klinik.example/";
    std::string facebook = "https://tarvo-klinik.example/facebook";
    std::string googlePlus = "https://tarvo-klinik.example/google";
    std::string twitter = "https://tarvo-klinik.example/twitter";
    std::string instagram = "https://tarvo-klinik.example/instagram";
    std::string mail = "hello@tarvo-klinik.example";
    std::string moreBase;   // the app-list page's server, e.g. "https://apps.example"
    std::string storeBase;  // the store page's server

    static MakerSettings& current();
};
