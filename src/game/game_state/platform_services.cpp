/*
 * Carries out rumble, banners and achievements. Rumble lives in `global.vibration_life`:
 * `vibration_start` sets it and `vibration_step` counts it down until `vibration_end` clears it.
 * Achievement calls and the controller's frame step both go through `current_achievement_store`,
 * which picks the store that was set or else the JSON-backed local one.
 */
#include "game/game_state/platform_services.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/files.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/game_state/game_state.hpp"

namespace game {
namespace {

// "achievements.json": {"achieved": [names]}. A file that does not read as that counts as no
// awards; the next award rewrites it.
class local_store final : public achievement_store {
public:
    bool initialised() override { return true; }
    bool user_logged_on() override { return true; }
    bool stats_received() override { return true; }
    bool is_achieved(std::string_view name) override { return read().count(std::string(name)) > 0; }
    void mark_achieved(std::string_view name) override {
        if (!is_achievement_name(name)) return;
        std::set<std::string> names = read();
        // `insert` reports false for a name already in the set, so a repeated award leaves the
        // file untouched.
        if (!names.insert(std::string(name)).second) return;
        nlohmann::json doc = {{"achieved", names}};
        // The whole document is rebuilt from the set, so entries that `read` filtered out are gone
        // after the next new award.
        engine::write_file_atomic(engine::save_path(achievements_file_name), doc.dump(1, '\t') + "\n");
    }
    void run_callbacks() override {}

private:
    static std::set<std::string> read() {
        std::set<std::string> names;
        const auto bytes = engine::read_file(engine::save_path(achievements_file_name));
        if (!bytes) return names;
        // With exceptions turned off, a failed parse yields a discarded value, which the
        // `is_object` test below turns into an empty set.
        const nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
        if (!doc.is_object()) return names;
        const auto it = doc.find("achieved");
        if (it == doc.end() || !it->is_array()) return names;
        for (const auto& e : *it)
            if (e.is_string() && is_achievement_name(e.get<std::string>())) names.insert(e.get<std::string>());
        return names;
    }
};

// A borrowed pointer, never deleted here: the caller keeps its store alive until another store or
// null is set.
achievement_store*& store_in_use() {
    static achievement_store* s = nullptr;
    return s;
}

}  // namespace

void vibration_start() {
    engine::gamepad_set_vibration(0, global.vibration_magnitude, global.vibration_magnitude);
    global.vibration_life = vibration_frames;
}

void vibration_end() {
    engine::gamepad_set_vibration(0, 0, 0);
    global.vibration_life = 0;
}

void vibration_step() {
    if (global.vibration_life > 0) --global.vibration_life;
    // Tests for 1 because 0 is the resting state; testing for 0 would send a motor-off call on
    // every idle frame.
    if (global.vibration_life == 1) vibration_end();
}


void announce(int banner) {
    global.current_announcement = banner;
    // Without a current runtime only the global is set, as no cameras can be visited.
    if (engine::runtime::current())
        engine::for_each<camera_record>([](camera_record& c) { c.need_announcement = true; });
}

bool is_achievement_name(std::string_view name) {
    return std::find(achievement_names.begin(), achievement_names.end(), name) != achievement_names.end();
}

achievement_store& local_achievement_store() {
    static local_store s;
    return s;
}

void set_achievement_store(achievement_store* store) { store_in_use() = store; }

achievement_store& current_achievement_store() {
    return store_in_use() ? *store_in_use() : local_achievement_store();
}

void achievement(std::string_view name) {
    achievement_store& store = current_achievement_store();
    // Cleared first, so a readiness left by an earlier award cannot let this one through.
    global.steam_api = false;
    if (store.initialised()) {
        // Once the interface is up, both later queries are asked before either answer is used.
        const bool logged_on = store.user_logged_on();
        const bool stats = store.stats_received();
        if (logged_on && stats) global.steam_api = true;
    }
    if (global.steam_api && !store.is_achieved(name)) store.mark_achieved(name);
}

void steam_controller::on_create() {
    persistent = true;
    bool other = false;
    engine::rt().each(static_class(), [&](engine::instance& i) {
        // The search also meets this object, which must not count as its own duplicate.
        if (&i != this) other = true;
        return !other;
    });
    if (other) engine::instance_destroy(*this);
}

void steam_controller::on_step() { current_achievement_store().run_callbacks(); }

}  // namespace game
