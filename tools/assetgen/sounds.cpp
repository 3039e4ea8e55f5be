// Sounds: voice lines through espeak-ng, effects through sox, music synthesised here; all encoded
// with oggenc under a fixed serial so the same sources give the same bytes.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "generate.h"

extern char** environ;

namespace assetgen {
namespace fs = std::filesystem;

// Runs fn once for each index below n and returns when all calls are finished. Workers draw the
// next index from a shared counter, so a slow item does not hold up the rest, but the order is not
// fixed. fn must therefore be fit for concurrent calls, and it must not throw, as an exception
// leaving a thread ends the program.
void parallelFor(size_t n, int jobs, const std::function<void(size_t)>& fn) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < n; i = next++) fn(i);
    };
    std::vector<std::thread> pool;
    // Never more threads than items: 8 jobs for 3 items gives 3. The calling thread is one of
    // them, hence the loop from 1, and with n = 0 it simply finds nothing to do.
    int count = std::max(1, std::min<int>(jobs, static_cast<int>(n)));
    for (int t = 1; t < count; ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

// Runs argv[0], looked up on the PATH, and waits for it. True only for a normal exit with code 0.
// The arguments go straight to the program without a shell, so spoken text with quotes or spaces
// needs no escaping. argv must not be empty.
bool runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The spawn call wants char pointers; they point into argv's strings, which outlive the call.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return false;
    int status = 0;
    // Waits for this one pid, so parallel callers do not collect each other's children.
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

// Part of each cache key. Change it whenever the code here would make a different sound from the
// same parameters, or old cached files will go on being used.
constexpr const char* kRecipeVersion = "sounds-5";
constexpr double kDefaultLevel = -18;  // dBFS RMS of a group the manifest gives no level

// Names the cache files and gives the Ogg serials, so its result must stay the same between runs
// and machines. Changing a constant would orphan the whole cache and alter the encoded bytes.
uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Always 16 digits with leading zeros, plus the terminator, hence 17 bytes.
std::string hex(uint64_t v) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

// Splits on white space only. Quotes mean nothing here, so a single sox argument in the manifest
// cannot contain a space.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Length in seconds of a 16-bit PCM WAV file, 0 when unreadable.
double wavSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char hdr[12];
    if (!in.read(hdr, 12) || std::string(hdr, 4) != "RIFF") return 0;
    uint32_t rate = 0, bytesPerSec = 0;
    // Walks the chunks until "data". The format chunk has to come first, because the length is the
    // data size divided by its byte rate: 66150 bytes at 44100 bytes per second is 1.5 seconds.
    while (in) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        std::string tag(id, 4);
        if (tag == "fmt ") {
            std::vector<char> f(size);
            in.read(f.data(), size);
            std::memcpy(&rate, f.data() + 4, 4);
            std::memcpy(&bytesPerSec, f.data() + 8, 4);
        } else if (tag == "data") {
            if (bytesPerSec == 0) return 0;
            // espeak-ng streams to a file and may leave the size unset; fall back to the file size.
            if (size == 0 || size == 0xffffffffu) {
                auto here = in.tellg();
                in.seekg(0, std::ios::end);
                size = static_cast<uint32_t>(in.tellg() - here);
            }
            return static_cast<double>(size) / bytesPerSec;
        } else {
            in.seekg(size, std::ios::cur);
        }
    }
    (void)rate;
    return 0;
}

// Writes a mono 16-bit file with a 44-byte header. The numbers are copied from memory as they are,
// so this relies on a little-endian machine, as the WAV format requires.
void writeWav(const std::string& file, const std::vector<float>& samples, int rate) {
    std::ofstream o(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 for "WAVE", 8 + 16 for the format chunk and 8 for
    // the data header make 36.
    u32(36 + dataBytes);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        // Full scale is 32000 here, not 32767, and readWav() divides by the same number, so a
        // round trip keeps the level. Values outside -1 to 1 are clamped first, since they would
        // wrap in 16 bits.
        int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000.0f));
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
}

// Samples of a 16-bit mono PCM WAV file (as sox and espeak-ng write them), empty when unreadable.
std::vector<float> readWav(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char hdr[12];
    if (!in.read(hdr, 12) || std::string(hdr, 4) != "RIFF") return {};
    while (in) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        // Chunks other than the samples are skipped, the format included, so the caller must know
        // the file is 16-bit mono.
        if (std::string(id, 4) != "data") {
            in.seekg(size, std::ios::cur);
            continue;
        }
        std::vector<int16_t> raw(size / 2);
        in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size() * 2));
        // The header may promise more than the file holds; only the samples really read are kept.
        raw.resize(static_cast<size_t>(in.gcount()) / 2);
        std::vector<float> out(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) out[i] = static_cast<float>(raw[i]) / 32000.0f;
        return out;
    }
    return {};
}

// Scales the samples to an RMS of dbfs (over the whole sound), but never past a peak of -0.5 dBFS:
// a line with very loud peaks ends a little quieter than asked rather than clipped.
void levelTo(std::vector<float>& samples, double dbfs) {
    double sum = 0, peak = 0;
    for (float v : samples) {
        sum += double(v) * v;
        peak = std::max(peak, std::fabs(double(v)));
    }
    // Silence has no level to scale and would divide by zero, so it is left as it is.
    if (samples.empty() || sum <= 0) return;
    const double rms = std::sqrt(sum / double(samples.size()));
    // The smaller of two gains wins. For -18 the wanted RMS is 0.126: a sound with RMS 0.05 asks
    // for 2.52, but with a peak of 0.5 the limit is 0.944 / 0.5 = 1.89, and it ends at about -20.5
    // instead.
    const double gain = std::min(std::pow(10.0, dbfs / 20) / rms, std::pow(10.0, -0.5 / 20) / peak);
    for (float& v : samples) v = static_cast<float>(v * gain);
}

// Rewrites the file in place and stamps it as 44100 Hz without resampling, so the input must
// already have that rate. The sox calls of both users see to it. False when there are no samples
// to read.
bool levelWav(const std::string& file, double dbfs) {
    std::vector<float> samples = readWav(file);
    if (samples.empty()) return false;
    levelTo(samples, dbfs);
    writeWav(file, samples, 44100);
    return true;
}

// A looping tune: chords, bass and a melody on a fixed progression. Every note starts and ends
// silent, and the loop is a whole number of bars, so the seam has no click.
std::vector<float> synthMusic(const std::string& style, double minSeconds, int rate) {
    bool game = style == "gameplay";
    double bpm = game ? 132 : 104;
    double beat = 60.0 / bpm;
    // Rounds up to a multiple of four bars so that the chord progression finishes before the loop
    // restarts. At 104 bpm a bar lasts 2.31 s, so 24 s needs 10.4 bars and becomes 12, about 27.7
    // s.
    int bars = static_cast<int>(std::ceil(minSeconds / (4 * beat) / 4.0)) * 4;
    size_t total = static_cast<size_t>(std::lround(bars * 4 * beat * rate));
    std::vector<float> out(total, 0.0f);
    // Semitones above the root, one chord per bar; the melodies below count the same way.
    const int prog[4][3] = {{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}};  // I V vi IV
    const int melodyA[16] = {12, 14, 16, 12, 19, 16, 14, 12, 11, 14, 19, 14, 12, 16, 21, 19};
    const int melodyB[16] = {16, 19, 21, 19, 16, 14, 12, 14, 16, 12, 9, 12, 14, 11, 7, 11};
    // Both expressions come to about 261.63 Hz, so the style changes tempo and rhythm but not the
    // key.
    double root = game ? 261.63 : 220.0 * std::pow(2.0, 3 / 12.0);
    // Adds one note into the mix. `wave` chooses a sine (0), a triangle (1) or a sine with two
    // weaker overtones (2). Notes are summed, so they may overlap, and whatever would run past the
    // end of the loop is cut off.
    auto note = [&](double start, double len, double freq, double amp, int wave) {
        size_t s0 = static_cast<size_t>(start * rate), n = static_cast<size_t>(len * rate);
        for (size_t i = 0; i < n && s0 + i < total; ++i) {
            double t = static_cast<double>(i) / rate;
            // Rises over the first 10 ms, then falls with the square of the time left: a quarter
            // of the loudness remains at the halfway point and almost none at the end.
            double env = std::min(1.0, t / 0.01) * std::pow(1.0 - static_cast<double>(i) / static_cast<double>(n), 2.0);
            double ph = 2 * M_PI * freq * t;
            double v = wave == 0   ? std::sin(ph)
                       : wave == 1 ? (2 / M_PI) * std::asin(std::sin(ph))
                                   : 0.6 * std::sin(ph) + 0.3 * std::sin(2 * ph) + 0.1 * std::sin(3 * ph);
            out[s0 + i] += static_cast<float>(amp * env * v);
        }
    };
    auto hz = [&](int semis) { return root * std::pow(2.0, semis / 12.0); };
    for (int bar = 0; bar < bars; ++bar) {
        const int* ch = prog[bar % 4];
        double t0 = bar * 4 * beat;
        note(t0, 4 * beat * 0.98, hz(ch[0] - 12), 0.22, 0);
        // Eight half-beat notes climb the chord, moving up an octave after every three. For the
        // first chord that is 0, 4, 7, 12, 16, 19, 24, 28 semitones.
        for (int k = 0; k < 8; ++k) note(t0 + k * beat / 2, beat / 2 * 0.95, hz(ch[k % 3] + (k / 3) * 12), 0.07, 1);
        // The two melodies swap every four bars, and each bar takes its own four of the sixteen
        // notes.
        const int* mel = (bar / 4) % 2 ? melodyB : melodyA;
        for (int k = 0; k < 4; ++k) {
            int idx = (bar % 4) * 4 + k;
            // The calmer style leaves the fourth beat silent and holds its notes longer;
            // "gameplay" plays all four beats, shorter.
            if (game || k != 3) note(t0 + k * beat, beat * (game ? 0.6 : 0.9), hz(mel[idx]), 0.13, 2);
        }
        if (game)
            for (int k = 0; k < 4; ++k) note(t0 + k * beat + beat / 2, 0.05, 3000 + 500 * (k % 2), 0.02, 0);
    }
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    // Brings the summed notes to a peak of 0.85, as they can add up past full scale. makeMusic()
    // sets the final loudness afterwards.
    if (peak > 0)
        for (float& v : out) v *= 0.85f / peak;
    return out;
}

// One output file. The entry points into the manifest's list, so the manifest must stay unchanged
// while jobs run.
struct Job {
    std::string out;   // final path
    std::string rel;   // path inside the tree; names the stream serial
    std::string key;   // cache key text
    std::string kind;  // voice, effect, music
    std::string lang;  // voices: "id" or "en"
    const SoundEntry* entry;
    double level;  // dBFS RMS
};

// Speech, then filtering and fitting to length, then loudness, then encoding. The first step that
// fails ends it with false; the caller clears away the temporary files in either case.
bool makeVoice(const Job& j, const Params& defaults, const std::string& tmp, const std::string& ogg) {
    const Params& p = j.entry->params;
    std::string text = param(p, j.lang);
    std::replace(text.begin(), text.end(), '~', ' ');  // a line break on the card, not spoken
    std::string voice = j.lang == "id" ? "id" : "en-us";
    // A line's own setting wins over the default for its language; speed below follows the same
    // rule.
    std::string variant = param(p, "variant", param(defaults, "variant_" + j.lang));
    if (!variant.empty()) voice += "+" + variant;
    const std::string speed = param(p, "speed", param(defaults, "speed_" + j.lang, "140"));
    std::string raw = tmp + ".raw.wav", wav = tmp + ".wav";
    if (!runProgram(
            {"espeak-ng", "-v", voice, "-s", speed, "-p", param(p, "pitch", "55"), "-a", "160", "-w", raw, text}))
        return false;
    // sox runs effects in the order given: the shared filter, then the tempo change, then the
    // silence. -R makes its random choices repeatable, which the stable output bytes depend on.
    std::vector<std::string> sox = {"sox", "-R", raw, "-r", "44100", "-c", "1", "-b", "16", wav};
    for (auto& w : words(param(defaults, "filter"))) sox.push_back(w);
    double target = paramNum(p, "len_" + j.lang, 0);
    double len = wavSeconds(raw);
    if (target > 0 && len > 0) {
        // The 0.1 stands for the padding added below. A line of 1.5 s with a target of 1.2 s gives
        // 1.6 / 1.2 = 1.333 and so plays faster. The clamp keeps speech understandable at the
        // price of missing extreme targets, and an unknown length skips this step.
        double factor = std::clamp((len + 0.1) / target, 0.7, 1.4);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.3f", factor);
        sox.insert(sox.end(), {"tempo", "-s", buf});
    }
    // Comes after the tempo change so that the silence itself is not stretched.
    sox.insert(sox.end(), {"pad", "0.02", "0.08"});
    if (!runProgram(sox) || !levelWav(wav, j.level)) return false;
    // The serial comes from the path inside the tree, so it does not depend on where the output
    // folder lies. The mask keeps it within 31 bits.
    return runProgram(
        {"oggenc", "-Q", "--serial", std::to_string(fnv1a(j.rel) & 0x7fffffff), "-q", "3", "-o", ogg, wav});
}

// Builds up to three layers, each generated by sox from no input (-n) with the recipe's words as
// effects, and mixes them. An entry with no recipe at all counts as a failure.
bool makeEffect(const Job& j, const std::string& tmp, const std::string& ogg) {
    const Params& p = j.entry->params;
    std::vector<std::string> layers;
    for (const char* k : {"sox", "sox2", "sox3"}) {
        std::string recipe = param(p, k);
        if (recipe.empty()) continue;
        std::string layer = tmp + "." + k + ".wav";
        std::vector<std::string> argv = {"sox", "-R", "-n", "-r", "44100", "-c", "1", "-b", "16", layer};
        for (auto& w : words(recipe)) argv.push_back(w);
        if (!runProgram(argv)) return false;
        layers.push_back(layer);
    }
    if (layers.empty()) return false;
    std::string wav = tmp + ".wav";
    std::vector<std::string> mixArgs = {"sox", "-R"};
    // Mixing needs at least two inputs, so a single layer is passed through without -m.
    if (layers.size() > 1) mixArgs.push_back("-m");
    for (auto& l : layers) mixArgs.push_back(l);
    // Lifts the mix to a peak of -1 dB before levelWav() sets the loudness that is actually
    // wanted.
    mixArgs.insert(mixArgs.end(), {wav, "norm", "-1"});
    if (!runProgram(mixArgs) || !levelWav(wav, j.level)) return false;
    return runProgram(
        {"oggenc", "-Q", "--serial", std::to_string(fnv1a(j.rel) & 0x7fffffff), "-q", "3", "-o", ogg, wav});
}

// Works on samples in memory and needs no sox; only the encoder is an outside program.
bool makeMusic(const Job& j, const std::string& tmp, const std::string& ogg) {
    std::string wav = tmp + ".wav";
    std::vector<float> tune =
        synthMusic(param(j.entry->params, "style", "theme"), paramNum(j.entry->params, "seconds", 24), 44100);
    levelTo(tune, j.level);
    writeWav(wav, tune, 44100);
    return runProgram(
        {"oggenc", "-Q", "--serial", std::to_string(fnv1a(j.rel) & 0x7fffffff), "-q", "3", "-o", ogg, wav});
}

}  // namespace

// First lists the files to make, then handles them in parallel: a file missing from the cache is
// built there, and each one is copied to its place under `out`. One failure is noted in `errors`
// and does not stop the others. The `cache` folder must already exist, as only output folders are
// created here.
void generateSounds(const Manifest& m, const std::string& out, const std::string& cache, int jobs,
                    std::vector<std::string>& errors) {
    std::vector<Job> list;
    for (auto& s : m.sounds) {
        // The entry's own level comes first, then its group's, then the default.
        const double level = paramNum(s.params, "level", paramNum(m.soundLevels, s.kind, kDefaultLevel));
        std::string base;
        for (auto& [k, v] : s.params) base += k + "=" + v + ";";
        // The resolved level goes into the key because a group's level is not among the entry's
        // parameters; without it a changed group level would leave old files in use. The voice
        // defaults are added for voices only, so editing them does not rebuild effects or music.
        base += "rms=" + std::to_string(level) + ";";
        if (s.kind == "voice")
            for (auto& [k, v] : m.voiceDefaults) base += "voices." + k + "=" + v + ";";
        if (s.kind == "voice") {
            for (const char* lang : {"id", "en"}) {
                if (param(s.params, lang).empty()) {
                    // Only the language without text is skipped; the other one is still made.
                    errors.push_back(s.where + ": voice " + s.name + " has no " + lang + " text");
                    continue;
                }
                std::string folder = std::string("sfx/voices_") + lang + "/";
                list.push_back({out + "/" + folder + s.name + ".ogg", folder + s.name + ".ogg",
                                std::string(kRecipeVersion) + "|voice|" + lang + "|" + s.name + "|" + base, "voice",
                                lang, &s, level});
            }
        } else {
            list.push_back({out + "/sfx/" + s.name + ".ogg", "sfx/" + s.name + ".ogg",
                            std::string(kRecipeVersion) + "|" + s.kind + "|" + s.name + "|" + base, s.kind, "", &s,
                            level});
        }
    }
    // Guards `errors`, which the workers share. They only read the job list. Messages may come in
    // a different order from run to run.
    std::mutex mu;
    parallelFor(list.size(), jobs, [&](size_t i) {
        const Job& j = list[i];
        std::string cached = cache + "/" + hex(fnv1a(j.key)) + ".ogg";
        std::error_code ec;
        fs::create_directories(fs::path(j.out).parent_path(), ec);
        if (!fs::exists(cached)) {
            // The job's index keeps parallel workers from writing to each other's temporary files.
            std::string tmp = cache + "/tmp-" + std::to_string(i);
            std::string ogg = tmp + ".ogg";
            bool ok = j.kind == "voice"   ? makeVoice(j, m.voiceDefaults, tmp, ogg)
                      : j.kind == "music" ? makeMusic(j, tmp, ogg)
                                          : makeEffect(j, tmp, ogg);
            // Covers the names used by all three makers. Removing one that was not made is not an
            // error.
            for (const char* ext : {".raw.wav", ".wav", ".sox.wav", ".sox2.wav", ".sox3.wav"})
                fs::remove(tmp + ext, ec);
            if (!ok) {
                std::lock_guard<std::mutex> lock(mu);
                errors.push_back(j.entry->where + ": could not make " + j.out);
                fs::remove(ogg, ec);
                return;
            }
            // The finished file gets its cache name only now, so a failed or interrupted build is
            // not mistaken for a cached one.
            fs::rename(ogg, cached, ec);
        }
        fs::copy_file(cached, j.out, fs::copy_options::overwrite_existing, ec);
        // copy_file resets `ec`, so this reports the copy alone; a failed rename also ends up
        // here, as the cached file is then missing.
        if (ec) {
            std::lock_guard<std::mutex> lock(mu);
            errors.push_back("cannot copy " + j.out + ": " + ec.message());
        }
    });
}

}  // namespace assetgen
