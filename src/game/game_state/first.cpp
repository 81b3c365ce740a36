#include "game/game_state/first.hpp"

#include <charconv>

#include "engine/draw.hpp"
#include "engine/ini.hpp"
#include "engine/runtime.hpp"
#include "engine/window.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/initialize.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/settings.hpp"
#include "game/game_state/tables.hpp"

namespace game {
namespace {

// Where the first room leads, fixed by start_up before the room is entered.
struct start_target {
    int room = room::title_room;
    bool override = false;
    bool windowed = false;
};

start_target& target() {
    static start_target t;
    return t;
}

constexpr std::string_view controllers_layer = "Instances_Controllers";

engine::room_data one_object_room(int id, std::string_view name, std::string_view cls) {
    engine::room_data r;
    r.id = id;
    r.name = name;
    r.width = 960;
    r.height = 540;
    engine::layer_data layer;
    layer.name = controllers_layer;
    engine::placed_object o;
    o.class_name = cls;
    layer.objects.push_back(o);
    r.layers.push_back(std::move(layer));
    return r;
}

}  // namespace

void first::on_create() {
    engine::ini_open(settings_file_name);
    global.ideal_width = static_cast<int>(read_setting(settings::width));
    global.ideal_height = static_cast<int>(read_setting(settings::height));
    engine::ini_close();
    engine::surface_resize(engine::application_surface, global.ideal_width, global.ideal_height);
    build_res_grid(global, global.ideal_width, global.ideal_height);
    // The file's WINDOW fullscreen is never read: every run starts full screen.
    global.fullscreen = !target().windowed;
    alarm[0] = 1;
}

void first::on_alarm(int n) {
    if (n != 0) return;
    engine::window_set_fullscreen(global.fullscreen);
    engine::window_set_size(global.ideal_width, global.ideal_height);
    engine::surface_resize(engine::application_surface, global.ideal_width, global.ideal_height);
    engine::display_set_gui_size(global.ideal_width, global.ideal_height);
    // The store's callback object lives in the save subsystem; it is made by name so that
    // start-up does not depend on that code, and it keeps itself across rooms.
    if (const engine::class_info* cls = engine::class_registry::get().find(store_callback_class); cls && cls->make)
        engine::rt().create(*cls, 0, 0, layer);
    if (target().override) {
        global.player_x = 0;
        global.player_y = 0;
        // A death in a room tried from the command line restarts that room.
        global.checkpoint_room = target().room;
    }
    engine::room_goto(target().room);
}

engine::room_data built_in_first_room() { return one_object_room(room::first_room, "first_room", "first"); }

engine::room_data built_in_title_room() {
    return one_object_room(room::title_room, "title_room", "title");
}

bool start_up(const start_up_options& options, std::string& error) {
    engine::room_library& lib = engine::rooms();
    if (!lib.by_id(room::first_room)) lib.add(built_in_first_room());
    if (!lib.by_id(room::title_room)) lib.add(built_in_title_room());

    start_target t;
    t.windowed = options.windowed;
    if (!options.room.empty()) {
        int id = lib.id_of(options.room);
        if (id < 0) id = room::id_of(options.room);
        if (id < 0) {
            // A room may also be named by its number.
            int n = -1;
            const char* end = options.room.data() + options.room.size();
            const auto [p, ec] = std::from_chars(options.room.data(), end, n);
            if (ec == std::errc() && p == end) id = n;
        }
        if (id < 0 || !lib.by_id(id)) {
            error = "no room named or numbered \"" + options.room + "\"";
            return false;
        }
        t.room = id;
        t.override = true;
    }
    target() = t;

    initialize();
    register_state_dump();
    if (!engine::rt().start_room(room::first_room)) {
        error = "the first room could not be entered";
        return false;
    }
    return true;
}

}  // namespace game
