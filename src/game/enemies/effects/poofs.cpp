#include "game/enemies/effects/poofs.hpp"

#include "engine/runtime.hpp"

namespace game {
namespace {

// The end test runs paused or not; the parent holds the animation still while paused, so a
// paused puff stays.
template <class puff>
void end_after_last_frame(puff& p) {
    if (p.image_index > puff::last_frame) engine::instance_destroy(p);
}

}  // namespace

void effect_poof_0::on_step() { end_after_last_frame(*this); }
void effect_poof_1::on_step() { end_after_last_frame(*this); }

}  // namespace game
