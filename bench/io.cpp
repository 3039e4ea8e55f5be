// Costs of the engine's storage: a store save (atomic replace with fsync), loading a store,
// and reading a zip entry.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include "lantern/files.h"
#include "lantern/store.h"
#include "lantern/zip.h"

namespace {

std::string tempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lantern-bench-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so on success pattern itself holds the
    // new folder's name.
    return ::mkdtemp(pattern.data()) ? pattern : std::string(".");
}

void fill(lantern::Store& store, int keys) {
    // Keys are distinct, so the store ends up with exactly this many entries, each with a
    // 40-character value.
    for (int i = 0; i < keys; ++i) store.setText("key" + std::to_string(i), std::string(40, char('a' + i % 26)));
}

// One setter call: the whole store rewritten, synced and renamed.
void BM_StoreSetInt(benchmark::State& state) {
    std::string dir = tempFolder();
    lantern::Store store(dir + "/store.dat");
    fill(store, static_cast<int>(state.range(0)));
    int n = 0;
    // The counter goes up with each call, so no save repeats the value before it. The number of
    // keys stays the same after the first call, which keeps the iterations comparable.
    for (auto _ : state) benchmark::DoNotOptimize(store.setInt("counter", ++n));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreSetInt)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_StoreOpen(benchmark::State& state) {
    std::string dir = tempFolder();
    {
        lantern::Store store(dir + "/store.dat");
        fill(store, static_cast<int>(state.range(0)));
    }
    for (auto _ : state) {
        lantern::Store store(dir + "/store.dat");
        benchmark::DoNotOptimize(store.size());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreOpen)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

// Opening the joined key archive and reading its two entries, as start-up does.
void BM_ZipOpenAndRead(benchmark::State& state) {
    std::string dir = tempFolder();
    std::string path = dir + "/k.zip";
    std::string first(static_cast<size_t>(state.range(0)), 'k'), second = "abc";
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        state.SkipWithError("cannot build the archive");
        return;
    }
    // libzip reads these buffers only when zip_close writes the archive, so both strings must live
    // until then. The last argument of 0 leaves their memory with the strings.
    zip_file_add(z, "a.bin", zip_source_buffer(z, first.data(), first.size(), 0), 0);
    zip_file_add(z, "b.bin", zip_source_buffer(z, second.data(), second.size(), 0), 0);
    zip_close(z);
    for (auto _ : state) {
        // A new archive object for each iteration, so opening is timed along with the reads.
        // Entries are read by index, in the order they were added.
        lantern::ZipArchive archive;
        archive.open(path);
        benchmark::DoNotOptimize(archive.read(0));
        benchmark::DoNotOptimize(archive.read(1));
    }
    std::filesystem::remove_all(dir);
}
// The argument is the size of the first entry, 103 bytes or 1 MiB; the second stays at 3 bytes.
BENCHMARK(BM_ZipOpenAndRead)->Arg(103)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
