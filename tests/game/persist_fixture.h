// A private world for the store and audio tests: a fresh folder holding the writable folder,
// an asset root and the store file, with the game pointed at them and given back afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lantern/files.h"
#include "lantern/random.h"
#include "lantern/store.h"
#include "persist/GameStore.h"
#include "persist/ZuvoUserData.h"

class PersistFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-persist-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        savedSearch_ = lantern::files::searchPaths();
        lantern::files::setWritablePath(dataDir());
        lantern::files::setSearchPaths({assetsDir()});
        std::filesystem::create_directories(assetsDir());
        lantern::random::seed(12345);
        ZuvoUserData::setKeyText("");
        ZuvoUserData::setFallbackKey("");
        openStore();
    }

    void TearDown() override {
        GameStore::use(nullptr);
        store_.reset();
        ZuvoUserData::setKeyText("");
        ZuvoUserData::setFallbackKey("");
        lantern::files::setSearchPaths(savedSearch_);
        lantern::files::setWritablePath("");
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // A new start of the game: the store re-read from its file and the key derived again.
    void restart() {
        ZuvoUserData::setKeyText("");
        openStore();
        ZuvoUserData::init();
    }

    void openStore() {
        GameStore::use(nullptr);
        store_ = std::make_unique<lantern::Store>(root_ + "/store.dat");
        GameStore::use(store_.get());
    }

    lantern::Store& store() { return *store_; }
    std::string dataDir() const { return root_ + "/data/"; }
    std::string assetsDir() const { return root_ + "/assets"; }

    std::string root_;
    std::unique_ptr<lantern::Store> store_;

private:
    std::vector<std::string> savedSearch_;
};
