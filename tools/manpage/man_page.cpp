// Writes the manual page tarvo-klinik.6 from the program's own tables: the options of --help,
// the keys of links.conf and the script language (the text --help-script printed into a file).
//   tk_manpage VERSION DATE SYSCONF_LINKS SCRIPT_HELP OUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "links_file.h"
#include "options.h"

namespace {

// Text as roff reads it: backslashes and hyphens escaped, no line starting with a control dot.
std::string roff(const std::string& text) {
    // Each character is escaped exactly once, so the backslashes added here are not escaped again:
    // "--lang" becomes "\-\-lang". Text that already holds roff escapes must not pass through
    // here, since "\fI" would come out as "\efI" and print literally.
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // Roff takes a line that begins with a dot or an apostrophe as a request; the zero-width "\&"
    // in front makes it text. Only the first character is tested, so callers hand over one line at
    // a time.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// A paragraph of plain text, its own newlines joined to spaces.
std::string paragraph(const std::string& text) {
    std::string joined;
    // The newlines have to go before roff() is called: joined into one line, the text has a single
    // line start, which is the one roff() guards.
    for (char c : text) joined += c == '\n' ? ' ' : c;
    while (!joined.empty() && joined.back() == ' ') joined.pop_back();
    return roff(joined) + "\n";
}

// Text kept as it is laid out, line for line.
std::string preformatted(const std::string& text) {
    // The .nf request stops roff from filling lines, so line breaks and indents survive until .fi
    // turns filling on again.
    std::string out = ".nf\n";
    std::istringstream lines(text);
    // Going line by line lets roff() guard each line start. A last line without a newline comes
    // out the same as one with it.
    for (std::string line; std::getline(lines, line);) out += roff(line) + "\n";
    return out + ".fi\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Five arguments plus the program name. Wrong usage returns 2, a file that cannot be read or
    // written returns 1.
    if (argc != 6) {
        std::fprintf(stderr, "usage: tk_manpage VERSION DATE SYSCONF_LINKS SCRIPT_HELP OUT\n");
        return 2;
    }
    const std::string version = argv[1], date = argv[2], links = argv[3];
    std::ifstream helpFile(argv[4], std::ios::binary);
    const std::string scriptHelp{std::istreambuf_iterator<char>(helpFile), std::istreambuf_iterator<char>()};
    // Reading through istreambuf_iterator leaves the stream state alone, so the stream test
    // catches a file that did not open; the empty test stops a page with a blank script section.
    if (!helpFile || scriptHelp.empty()) {
        std::fprintf(stderr, "tk_manpage: cannot read the script help %s\n", argv[4]);
        return 1;
    }
    std::string page;
    page += ".TH TARVO\\-KLINIK 6 \"" + date + "\" \"tarvo\\-klinik " + roff(version) + "\" \"Games\"\n";
    page += ".SH NAME\ntarvo\\-klinik \\- eye clinic game for young children (Indonesian and English)\n";
    page += ".SH SYNOPSIS\n.B tarvo\\-klinik\n[\\fIoptions\\fR]\n";
    page +=
        ".SH DESCRIPTION\n"
        "A bilingual learning game for children who cannot read yet: the player runs an eye clinic, "
        "examines and treats child patients through touch\\-driven mini\\-games and earns stars. "
        "It plays in a window or fullscreen; the mouse is the finger.\n";
    page += ".SH OPTIONS\n";
    // The list fixes the order of the subsections. Options of a group that is not named here would
    // not reach the page.
    for (auto group :
         {host::OptionDoc::Family, host::OptionDoc::Window, host::OptionDoc::Links, host::OptionDoc::Testing}) {
        page += ".SS " + roff(host::optionGroupTitle(group)) + "\n";
        // The whole table is scanned again for each group, so options keep their table order
        // within a group even where groups are mixed in the table.
        for (const host::OptionDoc& o : host::optionTable()) {
            if (o.group != group) continue;
            page += ".TP\n.B " + roff(o.names) + "\n" + paragraph(o.text);
        }
    }
    page += ".SH KEYS\n" + paragraph(host::keysText());
    // No .PP stands between the two parts, so roff fills the fixed sentence on into the same
    // paragraph as grownUpText().
    page += ".SH GROWN\\-UPS\n" + paragraph(host::grownUpText()) +
            "The store and more\\-apps buttons, the review button and each link of the information page are "
            "shown only when their address is set; out of the box none is.\n";
    // The literals carry their roff escapes by hand; only the inserted path goes through roff().
    page +=
        ".SH LINKS FILE\n"
        "The maker's addresses are read from one file of \\fBkey = value\\fR lines (# starts a comment): "
        "the file of \\fB\\-\\-links\\fR, else of \\fBTARVO_LINKS\\fR, else the installed \\fI" +
        roff(links) + "\\fR. An empty or absent value hides the button that would open it. Keys:\n";
    for (const host::LinksKey& k : host::linksKeys()) page += ".TP\n.B " + roff(k.name) + "\n" + paragraph(k.text);
    page +=
        ".SH ENVIRONMENT\n"
        ".TP\n.B TARVO_LINKS\nthe links file, when \\fB\\-\\-links\\fR is not given\n"
        ".TP\n.B TARVO_STORE_URL\\fR, \\fBTARVO_MORE_URL\n"
        "the store and more\\-apps servers, over the links file and under the flags\n"
        ".TP\n.B XDG_DATA_HOME\nthe saved progress is kept in \\fI$XDG_DATA_HOME/tarvo\\-klinik/\\fR\n";
    page +=
        ".SH FILES\n"
        ".TP\n.I " +
        roff(links) +
        "\nthe maker's addresses (see LINKS FILE)\n"
        ".TP\n.I ~/.local/share/tarvo\\-klinik/store.dat\n"
        "the saved progress: stars, the day's patients, the language, the music switch "
        "(\\fB\\-\\-data\\-dir\\fR moves it, \\fB\\-\\-reset\\-progress\\fR clears it)\n";
    page +=
        ".SH TESTING\nWith \\fB\\-\\-headless \\-\\-script\\fR \\fIFILE\\fR the game plays a script on a virtual "
        "clock. \\fB\\-\\-help\\-script\\fR prints its language:\n.PP\n" +
        preformatted(scriptHelp);
    page +=
        ".SH EXAMPLE\nA start for a young child on the family computer:\n.PP\n.B tarvo\\-klinik \\-\\-kiosk \\-\\-lang "
        "id\n";
    std::ofstream out(argv[5], std::ios::binary);
    out << page;
    // A file that did not open makes the insertion fail too, so this one test covers both opening
    // and writing.
    return out ? 0 : 1;
}
