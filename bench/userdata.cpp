// Cost of the protected value store: hiding and decoding a record's key and value, and a load
// from the in-memory store (no disk), as the main menu does on every visit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "lantern/store.h"
#include "persist/GameStore.h"
#include "persist/ZuvoDB.h"
#include "persist/ZuvoUserData.h"

namespace {

void useFallbackKey() {
    if (ZuvoUserData::keyText().empty()) ZuvoUserData::setKeyText(ZuvoUserData::fallbackKey());
}

void BM_HideKeyName(benchmark::State& state) {
    useFallbackKey();
    for (auto _ : state) benchmark::DoNotOptimize(ZuvoUserData::_EncryptString(ZuvoDB::VAR_LANGUAGE, true));
}
BENCHMARK(BM_HideKeyName);

void BM_HideInt(benchmark::State& state) {
    useFallbackKey();
    for (auto _ : state) benchmark::DoNotOptimize(ZuvoUserData::_EncryptInt(123456));
}
BENCHMARK(BM_HideInt);

void BM_DecodeInt(benchmark::State& state) {
    useFallbackKey();
    const std::string stored = *ZuvoUserData::_EncryptInt(123456);
    for (auto _ : state) benchmark::DoNotOptimize(ZuvoUserData::_DecryptInt(stored));
}
BENCHMARK(BM_DecodeInt);

// Decoding a hostile stored text: one megabyte of digits.
void BM_DecodeLongDigitRun(benchmark::State& state) {
    useFallbackKey();
    const std::string stored = std::string(1 << 20, '7') + "x";
    for (auto _ : state) benchmark::DoNotOptimize(ZuvoUserData::_DecryptString(stored));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stored.size()));
}
BENCHMARK(BM_DecodeLongDigitRun);

void BM_LoadRecord(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tarvo-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        lantern::Store store(dir + "/store.dat");
        GameStore::use(&store);
        useFallbackKey();
        ZuvoDB::setLanguage(0);
        for (auto _ : state) benchmark::DoNotOptimize(ZuvoDB::getLanguage());
        GameStore::use(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadRecord);

}  // namespace

BENCHMARK_MAIN();
