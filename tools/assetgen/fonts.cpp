// The two fonts of the game, copied from free fonts of Debian packages.
#include <filesystem>

#include "generate.h"

namespace assetgen {
namespace fs = std::filesystem;

bool copyFonts(const std::string& out, std::string& error) {
    struct Font {
        const char* from;
        const char* to;
    };
    // Comic Neue Bold (SIL OFL 1.1) for the rounded playful face; DejaVu Sans Condensed Bold
    // (Bitstream Vera licence) for the bold condensed one.
    const Font fonts[] = {{"/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", "Dimbo.ttf"},
                          {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "CANTEDFX BOLD.ttf"}};
    fs::create_directories(out + "/fonts");
    for (auto& f : fonts) {
        std::error_code ec;
        fs::copy_file(f.from, out + "/fonts/" + f.to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = std::string("cannot copy font ") + f.from + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
