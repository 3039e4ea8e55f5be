// Rewarded video requests and the routing of the host's answers to the running main layer.
#include "app/ZuvoVideoAds.h"

#include "app/HostBridge.h"
#include "lantern/log.h"
#include "lantern/node.h"
#include "lantern/stage.h"

int ZuvoVideoAds::IDShow = 0;
int ZuvoVideoAds::CURR_KEY = -1;

namespace {

// The running main layer, when the answer is for the reward key and that layer takes it.
VideoRewardReceiver* receiverFor(lantern::Node*& layer) {
    if (ZuvoVideoAds::CURR_KEY != VideoVar::REWARD1) return nullptr;
    lantern::Stage* stage = lantern::Stage::current();
    layer = stage ? stage->mainLayer() : nullptr;
    return dynamic_cast<VideoRewardReceiver*>(layer);
}

}  // namespace

void ZuvoVideoAds::reset() {
    IDShow = 0;
    CURR_KEY = -1;
}

bool ZuvoVideoAds::isVideoAvailable() {
    HostBridge& host = HostBridge::current();
    for (int provider : {HostBridge::kProviderAdMob, HostBridge::kProviderUnity}) {
        if (host.isRewardedVideoLoaded(provider)) {
            IDShow = provider;
            return true;
        }
    }
    return false;
}

void ZuvoVideoAds::playVideo(int key) {
    CURR_KEY = key;
    HostBridge::current().showRewardedVideo(IDShow);
}

void ZuvoVideoAds::onVideoSuccess() {
    lantern::Node* layer = nullptr;
    VideoRewardReceiver* receiver = receiverFor(layer);
    if (!receiver) {
        lantern::logLine("main", "video success ignored: no receiver");
        return;
    }
    // Scheduled on the layer, so a scene left in the meantime is never called.
    layer->scheduleOnce([receiver](float) { receiver->videoSuccess(); }, kSuccessDelay, "videoSuccess");
}

void ZuvoVideoAds::onVideoCanceled() {
    lantern::Node* layer = nullptr;
    VideoRewardReceiver* receiver = receiverFor(layer);
    if (!receiver) {
        lantern::logLine("main", "video cancel ignored: no receiver");
        return;
    }
    receiver->videoCanceled();
}
