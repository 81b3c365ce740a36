/*
 * Builds the shared world in a static's initialiser, so the loading and the timed walk happen on
 * the first call alone.
 */
#include "world_proof/committed_world.hpp"

#include <chrono>

#include "support/game_world.hpp"

namespace proof_test {

committed& committed_world() {
    static committed c = [] {
        committed out;
        // Returns with `world` still null, so callers check `error` before dereferencing it.
        if (!test::load_game_manifests(out.error)) return out;
        out.world = std::make_unique<game::world>(REDCAPE_SOURCE_DIR "/data/rooms");
        // Started after the world is constructed, so `millis` leaves that out.
        const auto t0 = std::chrono::steady_clock::now();
        out.road = game::prove_road(game::main_road(), *out.world);
        out.millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        return out;
    }();
    return c;
}

}  // namespace proof_test
