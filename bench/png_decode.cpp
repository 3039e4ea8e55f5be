// Decoding the splash's numbered packs of the full set (the generated atlases): libpng alone
// against the fast path. Each iteration decodes the next pack in turn, so the time is ms a pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lantern/files.h"
#include "render/image_header.h"
#include "render/png_decode.h"

namespace {

struct Pack {
    std::vector<uint8_t> bytes;
    uint32_t width = 0, height = 0;
};

// The static local is filled on the first call and shared by both benchmarks, so file reading
// happens once and stays outside the timed loop.
const std::vector<Pack>& splashPacks() {
    static const std::vector<Pack> packs = [] {
        std::vector<Pack> out;
        // There is no upper bound: counting stops at the first number whose file can't be read or
        // whose header gives no size. With packs 0, 1 and 3 present, only 0 and 1 are used.
        for (int i = 0;; ++i) {
            const std::string path = std::string(TK_ASSETS_DIR) + "/tpack/TarvoKlinik-" + std::to_string(i) + ".png";
            auto bytes = lantern::files::readAll(path);
            if (!bytes) break;
            auto size = lantern::declaredImageSize(*bytes);
            if (!size) break;
            // The size has to be taken from the bytes before this move empties them.
            out.push_back({std::move(*bytes), size->width, size->height});
        }
        return out;
    }();
    return packs;
}

template <lantern::Image (*Decode)(const std::vector<uint8_t>&, uint32_t, uint32_t, std::string&)>
void decodePacks(benchmark::State& state) {
    const auto& packs = splashPacks();
    if (packs.empty()) {
        state.SkipWithError("no generated packs under " TK_ASSETS_DIR "/tpack");
        return;
    }
    size_t next = 0, bytes = 0;
    std::string error;
    for (auto _ : state) {
        // Wraps round the list: three packs are decoded as 0, 1, 2, 0 and so on.
        const Pack& p = packs[next++ % packs.size()];
        lantern::Image image = Decode(p.bytes, p.width, p.height, error);
        if (image.empty()) state.SkipWithError(error.c_str());
        // Counts decoded pixel bytes, so the reported throughput is of output, not of compressed
        // input.
        bytes += image.pixels.size();
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["packs"] = double(packs.size());
}

void BM_PackDecodeLibpng(benchmark::State& state) { decodePacks<lantern::decodePngLibpng>(state); }
void BM_PackDecodeFast(benchmark::State& state) { decodePacks<lantern::decodePng>(state); }
BENCHMARK(BM_PackDecodeLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackDecodeFast)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
