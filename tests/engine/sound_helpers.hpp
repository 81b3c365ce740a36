#pragma once
// A manifest entry for tests, with only what the audio model reads set.
#include "engine/audio.hpp"

namespace test {

inline engine::sound_info sound(const char* name, int number, int length = 60,
                                engine::sound_kind kind = engine::sound_kind::effect) {
    engine::sound_info s;
    s.name = name;
    s.number = number;
    s.length = length;
    s.kind = kind;
    return s;
}

}  // namespace test
