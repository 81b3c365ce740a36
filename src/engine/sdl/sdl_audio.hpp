#pragma once
// The SDL2_mixer side of the mixer bridge.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/mixer_bridge.hpp"

namespace engine::sdl {

// Opens the sound device (SDL's audio subsystem must be initialised); null with `why` set when
// there is no device, in which case the game plays silently.
std::unique_ptr<mixer_port> make_sdl_mixer(const std::string& data_dir, int channels, std::string& why);

// Widens `frames` mono samples to `channels` at `ratio` times the rate, by linear steps; the last
// sample leads to the first, as a loop's does. `out` holds frames * ratio * channels samples.
void widen_mono(const std::int16_t* in, std::size_t frames, int ratio, int channels, std::int16_t* out);

// The mix's last stage. The channels are mixed `headroom` below their gains, so their sum can
// rise well past what one sound reaches before the mixer's 16 bits saturate; this brings the sum
// back up by 1 / headroom and, where that would pass `ceiling`, turns it down just in time: it
// looks `lookahead` seconds ahead (the output is that much late), falls at once to the gain the
// loudest sample ahead needs and recovers over `release` seconds. No sample leaves above the
// ceiling.
class mix_limiter {
public:
    static constexpr double headroom = 0.25;
    mix_limiter(int rate, int channels, double ceiling = 0.89, double lookahead = 0.002, double release = 0.08);
    void process(std::int16_t* samples, std::size_t frames);   // interleaved, in place
    double gain() const { return gain_; }

private:
    int channels_;
    double ceiling_, recover_;
    std::vector<std::int16_t> delay_;        // lookahead frames, a ring
    std::vector<double> need_;               // the gain each of those frames needs, a ring
    std::size_t at_ = 0;
    double gain_ = 1;
};

}  // namespace engine::sdl
