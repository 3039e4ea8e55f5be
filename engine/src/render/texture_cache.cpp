// File textures shared by every sprite that shows the same image.
#include "lantern/texture_cache.h"

#include "core/worker_pool.h"
#include "lantern/files.h"
#include "lantern/image.h"
#include "lantern/log.h"

namespace lantern {

// Keeps one texture per full path, with a strong reference (held) and a weak one (alive). load
// returns the live texture, else collects a preloaded decode, else decodes on the spot; adopt
// turns the result into an entry. Workers only read and decode, while the maps are changed without
// a lock by the calling thread, so calls must not overlap.
TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    workers_.reset();  // joins; preloads not started are dropped with the futures below
}

std::string TextureCache::keyOf(const std::string& path) const {
    const std::string full = files::fullPath(path);
    return full.empty() ? path : full;
}

std::shared_ptr<Texture> TextureCache::load(const std::string& path) {
    const std::string full = files::fullPath(path);
    if (full.empty()) {
        // The set limits this to one log line per path until clear() empties it.
        if (loggedMissing_.insert(path).second) logLine("texture", "image file not found: " + path);
        return nullptr;
    }
    if (auto it = textures_.find(full); it != textures_.end()) {
        // After release() a texture may live on in its users; it is taken back here instead of
        // being decoded a second time.
        if (!it->second.held) it->second.held = it->second.alive.lock();
        if (it->second.held) return it->second.held;
        textures_.erase(it);
    }
    Decoded decoded;
    if (auto it = pending_.find(full); it != pending_.end()) {
        // Blocks until the worker has finished this file. The entry is dropped even if decoding
        // failed, so a later load reads the file afresh.
        decoded = it->second.get();
        pending_.erase(it);
    } else {
        decoded = readAndDecode(full);
    }
    return adopt(full, path, std::move(decoded));
}

TextureCache::Decoded TextureCache::readAndDecode(const std::string& full) {
    auto bytes = files::readAll(full);
    Image image = bytes ? decodeImage(*bytes, full) : Image();  // decodeImage logs a bad file
    return {bytes.has_value(), std::move(image)};
}

std::shared_ptr<Texture> TextureCache::adopt(const std::string& full, const std::string& path, Decoded decoded) {
    if (decoded.image.empty()) {
        if (!decoded.read && loggedMissing_.insert(path).second) logLine("texture", "cannot read " + full);
        return nullptr;
    }
    auto texture = Texture::fromFile(std::move(decoded.image), full);
    textures_[full] = {texture, texture};
    return texture;
}

void TextureCache::preload(const std::string& path) {
    const std::string full = files::fullPath(path);
    if (full.empty() || pending_.count(full)) return;
    if (auto it = textures_.find(full); it != textures_.end() && !it->second.alive.expired()) return;
    if (!workers_) workers_ = std::make_unique<WorkerPool>();
    // A packaged_task cannot be copied, so the posted lambda shares it by pointer. The task
    // captures the path by value and nothing of the cache.
    auto task = std::make_shared<std::packaged_task<Decoded()>>([full] { return readAndDecode(full); });
    pending_[full] = task->get_future();
    workers_->post([task] { (*task)(); });
}

bool TextureCache::ready(const std::string& path) const {
    const std::string key = keyOf(path);
    if (auto it = pending_.find(key); it != pending_.end()) {
        // True once the decode is over, even a failed one: it means load will not wait, not that
        // it will return a texture.
        return it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    auto it = textures_.find(key);
    return it != textures_.end() && !it->second.alive.expired();
}

std::shared_ptr<Texture> TextureCache::find(const std::string& path) const {
    auto it = textures_.find(keyOf(path));
    if (it == textures_.end()) return nullptr;
    return it->second.held ? it->second.held : it->second.alive.lock();
}

void TextureCache::release(const std::string& path) {
    const std::string key = keyOf(path);
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    it->second.held.reset();
    // While someone still uses the texture its entry stays, so the next load finds the same one.
    if (it->second.alive.expired()) textures_.erase(it);
}

void TextureCache::remove(const std::string& path) {
    const std::string key = keyOf(path);
    // Forgets the texture even if it is in use: current users keep theirs, and the next load makes
    // a new one.
    textures_.erase(key);
    if (auto it = pending_.find(key); it != pending_.end()) {
        it->second.wait();  // the worker owns nothing of ours, but its result is not wanted
        pending_.erase(it);
    }
}

void TextureCache::clear() {
    for (auto& [key, decoding] : pending_) decoding.wait();
    pending_.clear();
    textures_.clear();
    loggedMissing_.clear();
}

size_t TextureCache::size() const {
    size_t n = 0;
    // Entries whose texture has died stay in the map until they are next loaded, released or
    // removed, so only live ones are counted.
    for (const auto& [key, entry] : textures_) n += !entry.alive.expired();
    return n;
}

}  // namespace lantern
