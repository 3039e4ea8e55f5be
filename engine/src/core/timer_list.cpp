// TimerList: keyed interval and one-shot calls with the remainder of each interval carried.
#include <algorithm>

#include "lantern/scheduler.h"

namespace lantern {

namespace {
// Timers are kept in the order they were added and gather elapsed time in advance(), which makes
// the calls that have come due. Removing only clears alive; compact() erases the entries once no
// advance() is on the call stack, so a call may change the list it was made from. The small
// tolerance lets a call come due when rounding leaves the sum just short.
constexpr double kEps = 1e-6;
constexpr int kMaxCatchUp = 1000;  // calls per advance at most, when dt spans many intervals
}  // namespace

void TimerList::add(const std::string& key, std::function<void(float)> fn, float interval, unsigned repeat,
                    float delay) {
    // A key names one live timer, so adding it again replaces the old one.
    remove(key);
    auto t = std::make_shared<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval > 0 ? interval : 0;
    t->delay = delay > 0 ? delay : 0;
    t->repeat = repeat;
    t->firstDone = t->delay <= 0;  // without a delay the first call waits one interval
    timers_.push_back(std::move(t));
}

void TimerList::remove(const std::string& key) {
    for (auto& t : timers_) {
        if (t->alive && t->key == key) {
            t->alive = false;
            dirty_ = true;
        }
    }
    compact();
}

void TimerList::clear() {
    for (auto& t : timers_) t->alive = false;
    dirty_ = true;
    compact();
}

bool TimerList::contains(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) { return t->alive && t->key == key; });
}

bool TimerList::empty() const {
    return std::none_of(timers_.begin(), timers_.end(), [](const auto& t) { return t->alive; });
}

void TimerList::compact() {
    if (advancing_ > 0 || !dirty_) return;
    std::erase_if(timers_, [](const auto& t) { return !t->alive; });
    dirty_ = false;
}

void TimerList::advance(double dt) {
    ++advancing_;
    // Count and the call's own state are pinned: a call may add, remove or replace timers.
    size_t n = timers_.size();
    auto fire = [this](const std::shared_ptr<Timer>& t, float arg) {
        // Repeat counts the calls after the first: 2 gives three in all. The last call clears
        // alive before it runs, so it may add its own key again.
        if (t->repeat == 0) {
            t->alive = false;
            dirty_ = true;
        } else if (t->repeat != kRepeatForever) {
            --t->repeat;
        }
        t->fn(arg);
    };
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Timer> t = timers_[i];
        if (!t->alive) continue;
        t->elapsed += dt;
        if (!t->firstDone) {
            // With delay 0.5, interval 1 and dt 0.75, the first call gets 0.5 and the remaining
            // 0.25 counts toward the interval.
            if (t->elapsed < t->delay - kEps) continue;
            t->elapsed -= t->delay;
            t->firstDone = true;
            fire(t, static_cast<float>(t->interval > 0 ? t->delay : dt));
            if (t->interval <= 0) {
                t->elapsed = 0;
                continue;
            }
        } else if (t->interval <= 0) {
            t->elapsed = 0;
            fire(t, static_cast<float>(dt));
            continue;
        }
        // With interval 0.1 and dt 0.25 this makes two calls and carries 0.05 over. Time beyond
        // the cap stays in elapsed for the next advance.
        for (int k = 0; t->alive && t->elapsed >= t->interval - kEps && k < kMaxCatchUp; ++k) {
            t->elapsed -= t->interval;
            fire(t, static_cast<float>(t->interval));
        }
    }
    --advancing_;
    compact();
}

}  // namespace lantern
