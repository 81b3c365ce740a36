#include "game/game_state/platform_services.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <variant>

#include "engine/files.hpp"
#include "engine/input.hpp"
#include "engine/runtime.hpp"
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
        if (!names.insert(std::string(name)).second) return;
        nlohmann::json doc = {{"achieved", names}};
        engine::write_file_atomic(engine::save_path(achievements_file_name), doc.dump(1, '\t') + "\n");
    }
    void run_callbacks() override {}

private:
    static std::set<std::string> read() {
        std::set<std::string> names;
        const auto bytes = engine::read_file(engine::save_path(achievements_file_name));
        if (!bytes) return names;
        const nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, false);
        if (!doc.is_object()) return names;
        const auto it = doc.find("achieved");
        if (it == doc.end() || !it->is_array()) return names;
        for (const auto& e : *it)
            if (e.is_string() && is_achievement_name(e.get<std::string>())) names.insert(e.get<std::string>());
        return names;
    }
};

achievement_store*& store_in_use() {
    static achievement_store* s = nullptr;
    return s;
}

// Sets one boolean field by name through the instance's field list.
class flag_setter final : public engine::field_visitor {
public:
    explicit flag_setter(std::string_view name) : name_(name) {}
    void field(std::string_view name, engine::field_ref ref) override {
        if (name != name_) return;
        if (bool* const* p = std::get_if<bool*>(&ref)) {
            **p = true;
            found_ = true;
        }
    }
    bool found() const { return found_; }

private:
    std::string_view name_;
    bool found_ = false;
};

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
    if (global.vibration_life == 1) vibration_end();
}

int raise_need_announcement(const engine::class_info& camera_class) {
    engine::runtime* r = engine::runtime::current();
    if (!r) return 0;
    int n = 0;
    r->each(camera_class, [&](engine::instance& i) {
        flag_setter set("need_announcement");
        i.visit_fields(set);
        n += set.found() ? 1 : 0;
        return true;
    });
    return n;
}

void announce(int banner) {
    global.current_announcement = banner;
    // The camera belongs to the overlay; it is reached by name so that this file does not
    // depend on it.
    if (const engine::class_info* camera = engine::class_registry::get().find("camera"))
        raise_need_announcement(*camera);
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
        if (&i != this) other = true;
        return !other;
    });
    if (other) engine::instance_destroy(*this);
}

void steam_controller::on_step() { current_achievement_store().run_callbacks(); }

}  // namespace game
