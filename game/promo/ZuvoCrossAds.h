// The cross-promotion feed: the maker's other apps from the promotion server, one downloaded
// picture each, impressions and clicks. Everything runs on the main thread but the pictures'
// decoding, which the engine's picture decoder does on its worker; a finished picture is taken
// in at the start of a frame, one a frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lantern {
class PictureDecoder;
class Sprite;
class Texture;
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
    // A promoted picture is shown in a 130-point cell: 512 x 512 pixels (1 MB decoded) is more
    // than the sharpest screen needs; a picture declaring more is refused before it is decoded.
    static constexpr uint64_t kMaxPicturePixels = 512u * 512u;
    static constexpr const char* kPicturesKey = "ZuvoCrossAds.pictures";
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
    // The entry's picture has been downloaded and decoded in this run; never without a server.
    static bool isLoaded(const std::string& name);
    // Pictures downloaded and not yet taken in (being decoded, or waiting for their frame).
    static size_t picturesPending();
    // For tests and benchmarks: until every downloaded picture is decoded (at most seconds);
    // the frames still take them in.
    static bool waitForDecodes(double seconds);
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
    // The decoded pictures of this run, by unit name.
    static std::vector<std::pair<std::string, std::shared_ptr<lantern::Texture>>> _pictures;
    static std::array<uint64_t, kSlots> _downloader;  // the engine's transfer in each slot (0: none)
    static std::array<bool, kSlots> _isDownloading;
    static bool _isFailedDownload;

private:
    static std::string _server;
    static long _connectTimeoutMs;
    static long _totalTimeoutMs;
    static lantern::TransferLimits limits(uint64_t maxBytes);
    static void decodePicture(const std::string& name, const std::string& path);
    static void takePicture();

    static std::unique_ptr<lantern::PictureDecoder> _decoder;  // made with the first picture
};
