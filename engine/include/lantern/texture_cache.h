// Process-wide cache of textures loaded from image files, keyed by their resolved path.
// Files can be decoded ahead on worker threads (preload); the texture itself is always made on
// the calling (main) thread. The cache holds a texture until it is released; after that it only
// knows of it while something else (a sprite frame) still uses it, and the pixels go with the last
// user.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "lantern/renderer.h"

namespace lantern {

class WorkerPool;

class TextureCache {
public:
    static TextureCache& shared();
    TextureCache();
    ~TextureCache();

    // The texture of an image file (resolved through the asset search path), loaded on first use;
    // null and a log line (once per path) when the file is missing or cannot be decoded. A file
    // being preloaded is waited for instead of read again.
    std::shared_ptr<Texture> load(const std::string& path);
    // Starts reading and decoding the file on a worker thread, unless it is loaded or on its way.
    // A missing file is left for load() to report.
    void preload(const std::string& path);
    // Loaded, or its preload has finished: load() will not wait.
    bool ready(const std::string& path) const;
    // Already loaded and still in use, without touching the disk.
    std::shared_ptr<Texture> find(const std::string& path) const;
    // The cache lets go of its own reference; the texture lives on while anything else holds it
    // and is found again (not decoded twice) until then.
    void release(const std::string& path);
    // Forgets the file: the next load reads it again.
    void remove(const std::string& path);
    void clear();
    // Textures still alive (held by the cache or by a user).
    size_t size() const;

private:
    struct Entry {
        std::shared_ptr<Texture> held;  // the cache's own reference, until release()
        std::weak_ptr<Texture> alive;
    };
    struct Decoded {
        bool read = false;  // false: the file could not be read
        Image image;
    };
    // Worker side: plain file reading and decoding, nothing of the cache.
    static Decoded readAndDecode(const std::string& full);
    std::shared_ptr<Texture> adopt(const std::string& full, const std::string& path, Decoded decoded);
    std::string keyOf(const std::string& path) const;

    std::map<std::string, Entry> textures_;
    std::map<std::string, std::future<Decoded>> pending_;  // preloads by resolved path
    std::set<std::string> loggedMissing_;                  // a missing file is logged once but retried every time
    std::unique_ptr<WorkerPool> workers_;                  // started by the first preload
};

}  // namespace lantern
