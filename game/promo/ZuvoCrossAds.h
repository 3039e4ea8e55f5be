// The cross-promotion feed: the maker's other apps from the promotion server, one downloaded
// picture each, impressions and clicks. Everything runs on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lantern {
class Sprite;
struct TransferLimits;
}  // namespace lantern

struct AdsStruct {
    int id = 0;
    std::string name;
    std::string url;
};

class ZuvoCrossAds {
public:
    static constexpr int kSlots = 25;
    static constexpr float kRetrySeconds = 25;
    static constexpr size_t kMaxNameLength = 64;
    static constexpr uint64_t kMaxFeedBytes = 256u << 10;
    static constexpr uint64_t kMaxPictureBytes = 2u << 20;
    static constexpr const char* kFeedFile = "internal/ZUVAds.json";
    static constexpr const char* kRetryKey = "ZuvoCrossAds.retry";

    // The server's base address ("http://host:port"); empty: no request is ever made.
    static void setServer(const std::string& base);
    static const std::string& server() { return _server; }
    // Back to the start of a run: no feed, no transfers, no timer.
    static void reset();
    // Connect and total time allowed to each transfer (tests shorten them).
    static void setTimeouts(long connectMs, long totalMs);

    static void initWithPackageName(const std::string& package);
    static void downloadAds();
    static void retryDownload();
    static void downloadFailScheduler(void (*callback)(), int milliseconds);
    static void parseAds();
    static void downloadImage(const std::string& name, const std::string& url);
    static int getIdleDownloader();
    // The entry's picture file exists and is not empty; never without a server.
    static bool isLoaded(const std::string& name);
    static std::shared_ptr<lantern::Sprite> getSprite(const std::string& name);
    static void registerImpression(const std::string& name);
    static void open(const std::string& name);
    static int getAdIdByName(const std::string& name);

    // A unit name may become part of a file name: letters, digits, '_' and '-', 1 to
    // kMaxNameLength characters.
    static bool isSafeName(const std::string& name);
    // The entry's picture file; empty for a name outside the safe set.
    static std::string picturePath(const std::string& name);

    static std::string _packageName;
    static std::string _platform;
    static std::string _requestURL;
    static std::string _jsonData;
    static std::vector<AdsStruct> adsVector;
    static std::array<uint64_t, kSlots> _downloader;  // the engine's transfer in each slot (0: none)
    static std::array<bool, kSlots> _isDownloading;
    static bool _isFailedDownload;

private:
    static std::string _server;
    static long _connectTimeoutMs;
    static long _totalTimeoutMs;
    static lantern::TransferLimits limits(uint64_t maxBytes);
};
