// Action: the shared timing rule (done on the step where elapsed time reaches the duration).
#include "lantern/action.h"

#include <algorithm>

namespace lantern {

namespace {
// Frame times summed in double can land a hair short of an exact end; that counts as the end.
constexpr double kEndTolerance = 1e-9;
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
