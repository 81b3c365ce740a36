// Every class the game creates or looks up by name is registered, and every field a room file
// sets by name exists on its class. The names come from the lists the code exposes; a source
// scan makes sure no by-name call passes a bare literal, which no list would hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/tiled.hpp"
#include "game/camera_overlay/backgrounds.hpp"
#include "game/enemies/effects/fake_death_pillars.hpp"
#include "game/enemy_animation/enemy_death.hpp"
#include "game/game_state/first.hpp"
#include "game/game_state/tables.hpp"
#include "game/world/room_controller/room_setup.hpp"

namespace {

struct used_name {
    std::string name;
    std::string where;
};

// The classes the code creates or finds by name, each with the place that names it.
std::vector<used_name> names_the_code_uses() {
    std::vector<used_name> out{
        {std::string(game::fake_death_scene), "Tanasvos's defeat and the fox's pillar"},
        {std::string(game::rebirth_class), "the slime's death"},
        {std::string(game::store_callback_class), "start-up"},
    };
    for (const std::string_view foe : game::console_spawn_labels)
        out.push_back({std::string(foe), "the debug console's spawn page"});
    for (int label = 1; label <= game::backdrop_intro_0; ++label)
        if (const std::array<int, 4>* objects = game::backdrop_objects(label))
            for (const int object : *objects)
                for (int layer = 1; layer <= 4; ++layer)
                    out.push_back({std::string(game::background_class_for(object, layer)),
                                   "backdrop set B" + std::to_string(label)});
    return out;
}

bool registered(std::string_view name) {
    const engine::class_info* c = engine::class_registry::get().find(name);
    return c && c->make;
}

TEST(names_registered, every_class_the_code_names_is_registered) {
    for (const used_name& u : names_the_code_uses())
        EXPECT_TRUE(registered(u.name)) << "'" << u.name << "' (" << u.where << ") is no registered class";
}

// Field names an instance of the class takes from a room file: its top-level fields.
class field_names final : public engine::field_visitor {
public:
    void field(std::string_view name, engine::field_ref) override { names.insert(std::string(name)); }
    bool begin_object(std::string_view name) override { return names.insert(std::string(name)), false; }
    bool begin_array(std::string_view name, std::size_t) override { return names.insert(std::string(name)), false; }
    std::set<std::string, std::less<>> names;
};

TEST(names_registered, every_room_file_places_registered_classes_with_their_own_fields) {
    std::size_t objects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(REDCAPE_SOURCE_DIR "/data/rooms")) {
        if (entry.path().extension() != ".tmj") continue;
        engine::room_data room;
        std::string error;
        ASSERT_TRUE(engine::load_tiled_room_file(entry.path(), room, error)) << error;
        for (const engine::layer_data& layer : room.layers)
            for (const engine::placed_object& o : layer.objects) {
                ++objects;
                const std::string where = room.name + " (" + layer.name + ")";
                const engine::class_info* c = engine::class_registry::get().find(o.class_name);
                if (!c || !c->make) {
                    ADD_FAILURE() << where << " places '" << o.class_name << "', no registered class";
                    continue;
                }
                if (o.fields.empty()) continue;
                // A bare instance, never entered: its constructor gives it its fields.
                const std::unique_ptr<engine::instance> made(c->make());
                field_names f;
                made->visit_fields(f);
                for (const auto& [name, value] : o.fields)
                    EXPECT_TRUE(f.names.contains(name))
                        << where << ": " << o.class_name << " has no field '" << name << "'";
            }
    }
    EXPECT_GT(objects, 1000u);
}

// The calls that reach a class or a field by its name, with a literal as the name: the first
// argument, or the second after an instance.
const std::regex by_name_call(
    R"re((class_named|create_named|create_named_on|first_of_class|destroy_every_named|player_effect|)re"
    R"re(class_registry::get\(\)\.find|field_number|set_field_number|field_flag|set_field_flag|field_text|)re"
    R"re(set_field_text)\s*\((\s*[^,;()"]*,)?\s*")re");

// A literal at such a call is a name no list above holds: it must be a named constant, listed
// in names_the_code_uses (classes) or read typed (fields).
TEST(names_registered, no_class_or_field_is_named_by_a_bare_literal) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(REDCAPE_SOURCE_DIR "/src/game")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::size_t code = line.find_first_not_of(" \t");
            if (code != std::string::npos && line.compare(code, 2, "//") == 0) continue;
            EXPECT_FALSE(std::regex_search(line, by_name_call))
                << entry.path().lexically_relative(REDCAPE_SOURCE_DIR) << ":" << n << ": " << line
                << "\n  a name by a bare literal: make it a named constant and list it above";
        }
    }
}

}  // namespace
