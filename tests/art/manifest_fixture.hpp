#pragma once
// The game's sprite manifest, loaded once for the art tests, its rows by name, and the
// sprites the generator draws, drawn one by one.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "catalogue.hpp"
#include "engine/sprites.hpp"

namespace art_test {

inline const engine::sprite_manifest& manifest() {
    static engine::sprite_manifest m = [] {
        engine::sprite_manifest x;
        std::string error;
        if (!x.load_file(REDCAPE_SOURCE_DIR "/data/sprites.json", error)) ADD_FAILURE() << error;
        return x;
    }();
    return m;
}

inline const engine::sprite_info& sprite(const std::string& name) {
    const engine::sprite_info* s = manifest().get(manifest().find(name));
    if (!s) throw std::runtime_error("no sprite " + name);
    return *s;
}

// Draws, one at a time, each sprite whose picture the generator makes (not the game's own
// terrain, nor a painted file) that `wanted(sprite, plan)` picks, and hands it to
// `visit(sprite, plan, strip)`. Nothing is kept: the whole catalogue is large.
template <class Wanted, class Visit>
void each_drawn(Wanted&& wanted, Visit&& visit) {
    for (const engine::sprite_info& s : manifest().all()) {
        const art::sprite_plan plan = art::plan_for(s);
        if (plan.what == art::source::game || plan.what == art::source::painted || !wanted(s, plan)) continue;
        visit(s, plan, art::draw_strip(s, plan));
    }
}

// Picks the sprites drawn as `what`.
inline auto drawn_as(art::source what) {
    return [what](const engine::sprite_info&, const art::sprite_plan& plan) { return plan.what == what; };
}

}  // namespace art_test
