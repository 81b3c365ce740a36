/*
 * Brings a room to life in steps spread over frames. on_create resets the shared state, makes the
 * particle systems and applies the first columns of the room's row; one frame later alarm 0
 * creates the hero, or alarm 2 the intro camera, and both set alarm 1, which runs second_pass two
 * frames after that for backdrop, weather, narration and area. The row found at creation is kept
 * in `row_` for the second pass. A room without a row gets only the reset and the default
 * ambience, since no alarm is set.
 */
#include "game/world/room_controller/room_controller.hpp"

#include <cstdio>
#include <string>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/backgrounds.hpp"
#include "game/camera_overlay/camera_cutscene.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration_record.hpp"
#include "game/world/rest_points/rest_points.hpp"
#include "game/world/room_controller/particles.hpp"
#include "game/world/room_controller/room_setup.hpp"

namespace game {
namespace {

// Null means the hero's own class. It is read when alarm 0 fires, so an override has to be in
// place by then.
const engine::class_info* hero_class_override = nullptr;

const engine::class_info& hero_class() {
    return hero_class_override ? *hero_class_override : player_record::static_class();
}

}  // namespace

// Keeps the pointer, so the class info must outlive its use.
void set_hero_class(const engine::class_info* cls) { hero_class_override = cls; }
namespace {

// Index k holds layer k + 1; on_create and second_pass both rely on this order.
constexpr const char* back_layers[4] = {"Instances_back_1", "Instances_back_2", "Instances_back_3",
                                        "Instances_back_4"};

// Only reports. The hero's position stays (0, 0) and the room carries on.
void say_missing(const char* what) {
    std::fprintf(stderr, "room %s: its set-up row places the hero at the %s, and the room has none\n",
                 engine::rt().room_name().c_str(), what);
}

void apply_spawn(const setup_row& row) {
    // Only the pair (0, 0) means "the room's own point": one coordinate 0 is a real point.
    if (global.player_x != 0 || global.player_y != 0) return;
    // Reached only when nobody has set an arrival point, so the row's spawn is a fallback and
    // never moves a hero who came through a trigger.
    switch (row.spawn.kind) {
    case spawn_kind::fixed:
        global.player_x = row.spawn.x;
        global.player_y = row.spawn.y;
        break;
    case spawn_kind::checkpoint:
        // Finds something only because the controller's creation runs when the rest points are
        // already placed.
        if (const checkpoint* c = engine::instance_find<checkpoint>()) {
            global.player_x = c->x;
            global.player_y = c->y;
        } else {
            say_missing("checkpoint");
        }
        break;
    case spawn_kind::camp:
        if (const camp* c = engine::instance_find<camp>()) {
            global.player_x = c->x;
            // y grows downward, so subtracting lifts the hero: a camp at y 700 puts him at 679.
            global.player_y = c->y - camp_rise;
        } else {
            say_missing("camp");
        }
        break;
    case spawn_kind::none:
        break;
    }
}

void start_ambience(int sound) {
    if (engine::audio_is_playing(sound)) return;
    const std::int64_t v = engine::audio_play_sound(sound, ambience_priority, true);
    // A negative handle means no voice was started, so there is no gain to set.
    if (v < 0) return;
    // The first call drops the level at once, the second fades up from there. With an effects
    // volume of 0.8 the sound starts at 0.08 and reaches 0.8 in 1000 ms; swapped, the fade would
    // be lost.
    engine::audio_sound_gain(v, global.volume_effects * ambience_start_factor, 0);
    engine::audio_sound_gain(v, global.volume_effects, ambience_fade_ms);
}

}  // namespace

double room_controller::bg_offset(int layer_number) const {
    switch (layer_number) {
    case 1: return bg1_offset;
    case 2: return bg2_offset;
    case 3: return bg3_offset;
    // Layer 4, and also any number outside 1 to 4.
    default: return bg4_offset;
    }
}

void room_controller::on_create() {
    engine::draw_texture_flush();
    // The backdrops lie far behind the play, their parallax partly from that distance; walls,
    // figures and effects share the plane the hero moves in.
    for (const char* name : back_layers) engine::layer_set_distant(name, true);
    // Must come before start_ambience, which would otherwise find a sound of the last room still
    // playing and be silenced afterwards.
    engine::audio_stop_all();
    make_room_particles();
    global.in_past = false;
    global.weather = weather_none;
    // Label 1 is the ambience of a room that has no row.
    int ambience = ambience_sound(1);

    row_ = find_setup_row(engine::rt().room());
    if (row_) {
        const setup_row& r = *row_;
        // Runs before the columns: room bounds it writes are overwritten below, but a hero
        // position it writes counts as an arrival and beats the row's spawn.
        if (r.at_creation) r.at_creation();
        global.room_x1 = r.bounds.x1;
        global.room_x2 = r.bounds.x2;
        global.room_y1 = r.bounds.y1;
        global.room_y2 = r.bounds.y2;
        apply_spawn(r);
        bg1_offset = r.bg_offsets[0];
        bg2_offset = r.bg_offsets[1];
        bg3_offset = r.bg_offsets[2];
        bg4_offset = r.bg_offsets[3];
        ambience = ambience_sound(r.ambience.pick(global.world_night, global.pedlar_change));
        if (r.past) global.in_past = true;
        if (r.hero) {
            // Hero and intro camera exclude each other, so only one of alarm 0 and alarm 2 is set.
            alarm[0] = 1;
        } else {
            engine::audio_group_load(prologue_sound_group);
            alarm[2] = 1;
        }
    }
    start_ambience(ambience);
}

void room_controller::on_alarm(int n) {
    switch (n) {
    case 0:
        // A hero who is already there is kept, not doubled. Alarm 1 is set either way, or the room
        // would get no backdrop or weather.
        if (!engine::instance_exists<player_record>())
            engine::instance_create_layer(global.player_x, global.player_y, "Instances_Player", hero_class());
        alarm[1] = 2;
        break;
    case 2:
        if (!engine::instance_exists<camera_cutscene_record>())
            engine::instance_create_layer<camera_cutscene>(0, 0, "Instances_Controllers");
        alarm[1] = 2;
        break;
    case 1:
        second_pass();
        break;
    default:
        break;
    }
}

void room_controller::second_pass() {
    if (!row_) return;
    const setup_row& r = *row_;
    // Both picks are made before later_pass runs, so an entry action that changes night or the
    // pedlar's state does not alter this visit's backdrop or weather.
    const int backdrop = r.backdrop.pick(global.world_night, global.pedlar_change);
    const int weather = r.weather.pick(global.world_night, global.pedlar_change);
    if (r.later_pass) r.later_pass();

    // Null for label 0, which leaves the four layers empty.
    if (const auto* objects = backdrop_objects(backdrop)) {
        for (int k = 0; k < 4; ++k) create_background((*objects)[k], k + 1, back_layers[k]);
    }

    // Raised together with the weather itself, because thunder_step checks it before it lets the
    // timer set off any thunder.
    global.weather = weather;
    // The pass's rain falls thinner in the sixth room of the pass.
    const bool light = weather == weather_rain && engine::rt().room() == room::pedlar_pass_6;
    const weather_start w = start_weather(weather, engine::rt().room_width(), engine::rt().room_height(), light);
    // For a kind without weather these become 0.
    emitter_x1 = w.x1;
    emitter_x2 = w.x2;
    emitter_y1 = w.y1;
    emitter_y2 = w.y2;
    // Stays -1 in other weathers, so each field tells whether its own burst took place.
    if (weather == weather_rain) pre_rain = w.pre_fill;
    if (weather == weather_snow) pre_snow = w.pre_fill;

    // A narration that spans the room change goes on here; any other story waits.
    if (global.continue_narration && global.narration_story == story_rain) {
        // Changed before the narration is created, so the new instance starts with the next story
        // already in place.
        global.narration_story = story_cultists;
        const engine::layer_state* own = engine::rt().layer_get(layer);
        engine::instance_create_layer(0, 0, own ? own->name : "Instances_Controllers", narration_record::static_class());
        // Cleared so that the next room does not start the narration again.
        global.continue_narration = false;
    }

    // Without an area of its own the room keeps the one the hero came from.
    if (r.area != area_none) {
        global.current_area = r.area;
        global.discovered[global.current_area].discovered = true;
    }
    // Has to follow the area change above: the camera compares the new area with the last one and
    // is asked for a new luma only when they differ.
    if (camera_record* cam = engine::instance_find<camera_record>()) {
        cam->image_luma = global.current_area;
        cam->need_luma = global.current_area != global.last_area;
    }
}

void room_controller::on_step() {
    // Thunder keeps its time while the game is paused.
    thunder_step();
}

// Must have run before the next controller's on_create, which makes new systems over the stored
// ids.
void room_controller::on_cleanup() { free_room_particles(); }

}  // namespace game
