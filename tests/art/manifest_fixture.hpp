#pragma once
// The game's sprite manifest, loaded once for the art tests, and its rows by name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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

}  // namespace art_test
