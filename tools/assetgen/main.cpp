// assetgen: builds the whole asset tree (both resolution sets, packs, loose images, sounds, fonts,
// key files, animation) plus contact sheets and patient figure sheets from the manifest.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "atlas.h"
#include "draw.h"
#include "figures.h"
#include "generate.h"
#include "manifest.h"

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

// Turns a manifest into the asset tree and its review sheets. The arguments are parsed and the
// manifest checked before old output is removed. Sounds then run on their own thread while the
// main thread handles the full-size and half-size image sets in turn: render, sort into packs,
// write. Key files, animation and fonts follow, and the sound thread is joined before errors are
// counted. Failures after the manifest check are collected rather than stopping the run, and the
// stamp file is written only when there are none.
struct Options {
    std::string src, out, contact, cache;
    int jobs = 0;
};

// Reads the arguments as pairs of key and value; an unknown key or a missing source or output
// folder gives false. A job count that is not a number becomes 0, which main replaces with the
// default.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--src") o.src = v;
        else if (k == "--out") o.out = v;
        else if (k == "--contact") o.contact = v;
        else if (k == "--cache") o.cache = v;
        else if (k == "--jobs") o.jobs = std::atoi(v.c_str());
        else return false;
    }
    // Done after the loop because the defaults depend on --out, which may come last. With --out
    // build/a the cache is build/a-cache.
    if (o.cache.empty()) o.cache = o.out + "-cache";
    if (o.contact.empty()) o.contact = o.out + "-contact";
    return !o.src.empty() && !o.out.empty();
}

int defaultJobs() {
    // The environment value is raised to at least 1 but has no upper limit. Without it the count
    // stays between 1 and 4, which also covers hardware_concurrency returning 0 when it is
    // unknown.
    if (const char* e = std::getenv("TK_ASSETGEN_JOBS")) return std::max(1, std::atoi(e));
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// The path of a loose image in the half-resolution set: internal/x.png -> internal_scaled/x.png.
std::string scaledLoosePath(const std::string& name) {
    const std::string prefix = "internal/";
    if (name.rfind(prefix, 0) == 0) return "internal_scaled/" + name.substr(prefix.size());
    return name;
}

// One resolution: tpack names both the output folder and the contact sheet folder, and numbered is
// how many packs share the images marked "num".
struct ImageSet {
    const char* tpack;
    double scale;
    int numbered;
};

}  // namespace

// Returns 2 for bad arguments, 1 for manifest or generation errors and 0 on success.
int main(int argc, char** argv) {
    Options opt;
    if (!parseArgs(argc, argv, opt)) {
        std::fprintf(stderr, "usage: assetgen --src DIR --out DIR [--contact DIR] [--cache DIR] [--jobs N]\n");
        return 2;
    }
    if (opt.jobs <= 0) opt.jobs = defaultJobs();
    auto t0 = std::chrono::steady_clock::now();
    Manifest m = loadManifest(opt.src);
    std::set<std::string> seen;
    for (auto& im : m.images) {
        if (!seen.insert(im.name).second) m.errors.push_back(im.where + ": duplicate image " + im.name);
        if (im.pack.empty()) m.errors.push_back(im.where + ": no pack for " + im.name);
        if (!recipes().count(im.recipe)) m.errors.push_back(im.where + ": unknown recipe " + im.recipe);
    }
    // All manifest errors are reported together, and leaving here keeps the output of the previous
    // run untouched.
    if (!m.errors.empty()) {
        for (auto& e : m.errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
        return 1;
    }
    // Start clean, removing only what the generator writes (the folders may be given by hand).
    std::error_code ec;
    // The error code overload keeps a missing folder from throwing. The cache folder is not in the
    // list, so cached sounds survive.
    for (const char* sub : {"tpack", "tpack_scaled", "internal", "internal_scaled", "sfx", "fonts", "spine", ".stamp"})
        fs::remove_all(fs::path(opt.out) / sub, ec);
    for (const char* sub : {"tpack", "tpack_scaled"}) fs::remove_all(fs::path(opt.contact) / sub, ec);
    if (fs::is_directory(opt.contact, ec)) {
        // Paths are gathered first because deleting files during a directory iteration makes it
        // unspecified what the iterator still visits.
        std::vector<fs::path> sheets;
        for (auto& e : fs::directory_iterator(opt.contact, ec))
            if (e.path().extension() == ".png") sheets.push_back(e.path());
        for (auto& p : sheets) fs::remove(p, ec);
    }
    fs::create_directories(opt.out);
    fs::create_directories(opt.contact);
    fs::create_directories(opt.cache);

    std::vector<std::string> errors;
    std::mutex errorsMutex;
    // Called from the worker threads, hence the lock.
    auto addError = [&](const std::string& e) {
        std::lock_guard<std::mutex> lock(errorsMutex);
        errors.push_back(e);
    };

    // Sounds are child processes; they run beside the drawing.
    std::vector<std::string> soundErrors;
    // The sounds get their own error list, which takes no lock, so nothing else may touch it
    // before the join.
    std::thread soundThread([&] { generateSounds(m, opt.out, opt.cache, opt.jobs, soundErrors); });

    const ImageSet sets[] = {{"tpack", 1.0, 15}, {"tpack_scaled", 0.5, 4}};
    for (const ImageSet& set : sets) {
        std::vector<const ImageEntry*> images;
        for (const auto& im : m.images)
            if (inImageSet(im, set.scale < 1)) images.push_back(&im);
        // Sized in advance so that each worker writes only its own slot without a lock. It must
        // not be resized later either, since the pack lists hold pointers into it.
        std::vector<Rendered> rendered(images.size());
        parallelFor(images.size(), opt.jobs, [&](size_t i) {
            std::string err;
            rendered[i] = renderImage(*images[i], set.scale, err);
            if (!err.empty()) addError(err);
        });
        std::map<std::string, std::vector<Rendered*>> packs;
        std::vector<Rendered*> numbered;
        for (auto& r : rendered) {
            const std::string& pack = r.entry->pack;
            if (pack == "loose") {
                std::string path = set.scale < 1 ? scaledLoosePath(r.entry->name) : r.entry->name;
                if (!writePng(r.surface, opt.out + "/" + path)) addError("cannot write " + path);
            } else if (pack == "num") {
                numbered.push_back(&r);
            } else {
                packs[pack].push_back(&r);
            }
        }
        // Numbered packs: largest images first, each to the pack with the least area so far.
        std::sort(numbered.begin(), numbered.end(), [](Rendered* a, Rendered* b) {
            // The same area, with 2 added to each side, is used for the load below. Equal areas
            // fall back to the name, because std::sort does not keep the order of equal items and
            // the packs should not vary between runs.
            long aa = static_cast<long>(a->w + 2) * (a->h + 2), bb = static_cast<long>(b->w + 2) * (b->h + 2);
            return aa != bb ? aa > bb : a->entry->name < b->entry->name;
        });
        std::vector<long> load(static_cast<size_t>(set.numbered), 0);
        std::vector<std::vector<Rendered*>> bins(static_cast<size_t>(set.numbered));
        for (Rendered* r : numbered) {
            // min_element returns the first minimum, so ties go to the lowest number. With two
            // packs, areas 100, 60, 50 and 20 go to packs 0, 1, 1 and 0, giving loads of 120 and
            // 110.
            size_t best = static_cast<size_t>(std::min_element(load.begin(), load.end()) - load.begin());
            load[best] += static_cast<long>(r->w + 2) * (r->h + 2);
            bins[best].push_back(r);
        }
        // Empty bins get an entry too, so the number of numbered packs does not depend on how many
        // images there are.
        for (size_t b = 0; b < bins.size(); ++b) packs["TarvoKlinik-" + std::to_string(b)] = bins[b];
        std::string folder = opt.out + "/" + set.tpack;
        fs::create_directories(folder);
        std::vector<std::string> names;
        names.reserve(packs.size());
        for (auto& [name, list] : packs) names.push_back(name);
        parallelFor(names.size(), opt.jobs, [&](size_t i) {
            std::string err;
            // Every name is already a key, so this lookup inserts nothing and the map can be used
            // by several threads at once; each works on a different list.
            std::vector<Rendered*>& list = packs[names[i]];
            if (!writePack(folder, names[i], list, err)) addError(err);
            writeContactSheet(opt.contact + "/" + set.tpack + "/" + names[i] + ".png",
                              std::string(set.tpack) + "/" + names[i], list);
        });
        if (set.scale == 1.0) {
            std::vector<Rendered*> loose;
            for (auto& r : rendered)
                if (r.entry->pack == "loose") loose.push_back(&r);
            std::sort(loose.begin(), loose.end(),
                      [](Rendered* a, Rendered* b) { return a->entry->name < b->entry->name; });
            writeContactSheet(opt.contact + "/internal.png", "internal (loose files)", loose);
            // Series side by side: the fourteen frames (to see that they all differ), the title
            // stages of the opening, the patients' parts.
            const std::pair<const char*, const char*> series[] = {
                {"frames", "SceneRabunBerat6PilihFrame/"}, {"opening", "SceneOpening/"}, {"chara", "SceneChara/"}};
            for (auto& [file, prefix] : series) {
                std::vector<Rendered*> list;
                for (auto& r : rendered)
                    if (r.entry->name.rfind(prefix, 0) == 0) list.push_back(&r);
                std::sort(list.begin(), list.end(),
                          [](Rendered* a, Rendered* b) { return a->entry->name < b->entry->name; });
                writeContactSheet(opt.contact + "/" + file + ".png", prefix, list);
            }
            std::string err;
            // Needs the rendered images, so it has to stay ahead of the release below.
            if (!writeFigureSheets(m, rendered, opt.contact, err)) addError(err);
        }
        releaseRendered(rendered);
    }

    std::string err;
    if (!generateKeyFiles(opt.out, err)) addError(err);
    if (!generateSkeleton(opt.out, opt.contact, err)) addError(err);
    if (!copyFonts(opt.out, err)) addError(err);
    // There must be no return between starting the thread and this line: destroying a joinable
    // std::thread ends the program.
    soundThread.join();
    for (auto& e : soundErrors) errors.push_back(e);

    if (!errors.empty()) {
        for (auto& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
        return 1;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Removed at the start and written last, so its presence marks a run that finished without
    // errors.
    std::ofstream(opt.out + "/.stamp") << "assets generated\n";
    std::printf("assetgen: %zu images x 2 sets, %zu sounds in %.1f s -> %s\n", m.images.size(), m.sounds.size(), secs,
                opt.out.c_str());
    return 0;
}
