// Action: the shared timing rule (done on the step where elapsed time reaches the duration).
#include "lantern/action.h"

#include <algorithm>

namespace lantern {

namespace {
// Durations come in as float (about 7 digits) and frame times are summed in double, so an end
// reached within a microsecond counts as reached; the shortfall is carried, not lost.
constexpr double kEndTolerance = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    elapsed_ = 0;
    done_ = false;
}

void Action::stop() { target_ = nullptr; }

double Action::step(double dt) {
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kEndTolerance) {
        update(1.0f);
        done_ = true;
        return elapsed_ - duration_;
    }
    update(static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
    return 0;
}

}  // namespace lantern
