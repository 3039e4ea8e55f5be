// The maker's addresses the game links to: its site, social pages, mail, the rating page, and the
// base addresses of the two web pages. All empty until the host fills them at start-up; an empty
// address hides the button that would open it (a page without a server has no button).
#pragma once

#include <string>

struct MakerSettings {
    std::string site;
    std::string facebook;
    std::string googlePlus;
    std::string twitter;
    std::string instagram;
    std::string mail;       // an address, without "mailto:"
    std::string review;     // the page where a grown-up rates the game (the exit dialog's review button)
    std::string moreBase;   // the app-list page's server, e.g. "https://apps.example"
    std::string storeBase;  // the store page's server

    static MakerSettings& current();
};
