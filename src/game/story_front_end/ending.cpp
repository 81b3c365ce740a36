/*
 * Stages the end of the story with objects that hold the hero and pass the scene on. The staged
 * death waits on an alarm and then creates the fox; the rest spot fades to white and replaces
 * itself with the last conversation, which waits for the fox's phase, starts the credits music and
 * asks for the narration room. The closing lines are kept in a shared store and typed out one by
 * one until the title room follows. A room may have no hero, so each use looks him up and tests
 * for null.
 */
#include "game/story_front_end/ending.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/camera_record.hpp"
#include "game/camera_overlay/hud.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/room_ids.hpp"
#include "game/game_state/text_file.hpp"
#include "game/game_state/texts.hpp"
#include "game/npcs/fox_resurrection.hpp"
#include "game/npcs/npc_record.hpp"
#include "game/npcs/pierre_fox_koltedaz.hpp"
#include "game/player/player_record.hpp"
#include "game/player/recall_effects.hpp"
#include "game/story_front_end/narration_record.hpp"
#include "game/story_front_end/story_confirm.hpp"
#include "game/world/travel/change_map.hpp"
#include "game/world/travel/triggers.hpp"
#include "game/world/travel/world_sprites.hpp"
#include "game/world/rooms/standing.hpp"

namespace game {
namespace {

constexpr int overlay_w = 960, overlay_h = 540;
constexpr int empty_bar_frame = 0;
constexpr double bar_x = 10, bar_y = 10;
constexpr const char* credits_track = "music_credits";
constexpr const char* outro_file = "outro.json";

player_record* hero() { return engine::instance_find<player_record>(); }

}  // namespace

// ---- the staged death ----

double fox_arrival_x(double hero_x) {
    // A hero at 650 gets her at 750; from 700 on she lands on his left, so 700 gives 600.
    return hero_x < fox_arrival_turn_x ? hero_x + fox_arrival_gap : hero_x - fox_arrival_gap;
}

void fakedeath::on_create() { alarm[0] = fakedeath_frames; }

void fakedeath::on_alarm(int n) {
    if (n != 0) return;
    const player_record* h = hero();
    // The fox comes to the hero; without one in the room she waits for him.
    if (!h) {
        alarm[0] = 1;
        return;
    }
    const double fx = fox_arrival_x(h->x);
    // Not saved here: the end of her talk saves the next phase.
    global.npc_grid[npc_id_fox].phase = fox_resurrection;
    engine::instance_create_layer<effect_recall_vortex>(fx, fox_arrival_y, "Instances_Effects");
    if (auto* fox = engine::instance_create_layer<npc_fox_res>(fx, fox_arrival_y, "Instances_Enemies"))
        stand_on_floor(*fox);
}

// Written again at the end of every step, so whatever the step did to the hero's state or the
// control flag does not last.
void fakedeath::on_end_step() {
    global.control = false;
    if (player_record* h = hero()) h->my_state = player_throw;
}

void fakedeath::on_gui_end() {
    const int bar = engine::sprites().find(sprite_swordbar);
    // A negative index means the sprite was not found, and nothing is drawn.
    if (bar >= 0) engine::draw_sprite(bar, empty_bar_frame, bar_x, bar_y);
}

// ---- the lay-to-rest spot ----

// Its picture gives it the box the prompt's reach is measured from; the door itself is tiles.
final_rest::final_rest() { sprite_index = world_sprite::final_rest; }

void final_rest::on_step() {
    // In the air the prompt keeps its last value and the key is not read, so the spot is used only
    // from the ground.
    if (player_record* h = hero(); h && h->grounded) {
        show_prompt = distance_to_hero(*this) < final_rest_reach;
        if (show_prompt && global.control && h->key_interact) {
            h->h_speed = 0;
            h->my_state = player_idle;
            // Taking control away also hides the prompt and keeps a second press from being read.
            global.control = false;
            activated = true;
        }
    }
    // A pause holds the fade here, while the prompt above is still kept up to date.
    if (global.game_paused) return;
    if (activated) {
        fake_transition = true;
        global.player_x = final_rest_hero_x;
        global.player_y = final_rest_hero_y;
    }
    if (!fake_transition) return;
    // The camera lowers the white by half of what is added, so the screen whitens by 0.05 a
    // frame. A room without a camera has no screen to whiten: the scene goes on at once.
    camera_record* cam = engine::instance_find<camera_record>();
    if (cam) cam->whitescreen_alpha = fade_snap(cam->whitescreen_alpha + final_rest_white_rise);
    // Tested right after the rise, before the camera's next fall can pull the value under 1 again.
    // From 0 the white takes about twenty frames.
    if (!cam || cam->whitescreen_alpha >= 1) finish_fade();
}

// Hands over to the last conversation. The phase is set before the fox is created, so the closing
// talk is already chosen when she appears, and `layer` is read before this object is destroyed.
void final_rest::finish_fade() {
    fake_transition = false;
    if (player_record* h = hero()) {
        h->x = final_rest_hero_x;
        h->y = final_rest_hero_y;
    }
    // Always the closing talk again, so a reload in the house plays the whole ending once more.
    global.npc_grid[npc_id_fox].phase = fox_ending_talk;
    engine::rt().create<final_dialogue>(0, 0, layer);
    engine::instance_create_layer<npc_fox>(final_rest_fox_x, final_rest_fox_y, "Instances_Fox");
    engine::instance_destroy(*this);
    global.control = false;
}

void final_rest::on_draw() {
    if (!show_prompt || !global.control) return;
    engine::draw_sprite_ext(interact_glyph(), 0, x, y - final_rest_glyph_rise, 1, 1, 0, engine::colours::white, 1);
    engine::draw_set_font(engine::font_find("small"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_colour(hero_text_color);
    engine::draw_text(x + 1, y - final_rest_label_rise + 1, "Lay to rest");
    engine::draw_set_colour(engine::colours::white);
    engine::draw_text(x, y - final_rest_label_rise, "Lay to rest");
    engine::draw_set_halign(engine::halign::left);
    engine::draw_set_font(engine::font_find("basic"));
}

// ---- the last conversation ----

void final_dialogue::on_step() {
    // The countdown waits for the fox's talk to end; with no fox in the room it never starts.
    const npc_record* fox = npc_in_room(npc_id_fox);
    if (!fox || fox->npc_phase != fox_ending_done) return;
    // The countdown runs its 500 frames even when the track is missing or no voice could be had; a
    // start that failed is tried again on the next frame.
    if (steps_till_credits > 0) {
        --steps_till_credits;
        const engine::sound_id track = engine::sounds().find(credits_track);
        if (track != engine::no_sound && !engine::audio_is_playing(track)) {
            engine::audio_stop_all();
            const std::int64_t voice = engine::audio_play_sound(track, credits_music_priority, true);
            if (voice >= 0) {
                // Silent first, so the fade to the music volume has 0 to rise from over its 3000
                // ms.
                engine::audio_sound_gain(voice, 0, 0);
                engine::audio_sound_gain(voice, global.volume_music, credits_music_fade_ms);
            }
        }
    }
    // Asked for again in every frame: the camera's black fade changes the room once it is full.
    if (steps_till_credits == 0) {
        global.room_transition = true;
        global.player_x = 0;
        global.player_y = 0;
        global.narration_story = story_ending;
        global.goto_room = room::narration_room;
    }
}

// Pins him every frame to the point where finish_fade put him, so no movement from the step
// remains.
void final_dialogue::on_end_step() {
    global.control = false;
    player_record* h = hero();
    if (!h) return;
    h->my_animation = anim_final_pose;
    h->my_state = player_final_pose;
    h->can_move = h->can_jump = h->can_cancel = false;
    h->h_speed = 0;
    h->my_direction = "right";
    h->x = final_rest_hero_x;
    h->y = final_rest_hero_y;
}

// ---- the closing lines ----

namespace {

// `attempted` and `loaded_from` together tell whether the present data folder has been tried, also
// when that read failed.
struct outro_store {
    std::array<std::string, outro_line_count> lines;
    bool attempted = false;
    std::filesystem::path loaded_from;
};

outro_store& outro_words() {
    static outro_store s;
    return s;
}

void outro_placeholders(outro_store& s) {
    for (int k = 0; k < outro_line_count; ++k)
        s.lines[static_cast<std::size_t>(k)] = "(closing line " + std::to_string(k + 1) + ")";
}

}  // namespace

// Marks the folder as tried before reading, so a broken file is not read again in every call to
// outro_lines. `error` is written only on failure.
bool load_outro_lines(std::string& error) {
    outro_store& s = outro_words();
    s.attempted = true;
    s.loaded_from = data_dir();
    outro_placeholders(s);
    const std::filesystem::path path = data_dir() / "text" / outro_file;
    const std::string where = path.string();
    auto fail = [&](const std::string& what) {
        error = where + ": " + what;
        // Some lines may already be overwritten: with a bad third line the first two hold text
        // from the file, and the refill keeps the set from being mixed.
        outro_placeholders(s);
        return false;
    };
    nlohmann::json doc;
    std::string what;
    const nlohmann::json* found = read_text_array(path, "lines", doc, what);
    if (!found) return fail(what);
    const nlohmann::json& lines = *found;
    if (lines.size() != outro_line_count)
        return fail("\"lines\" holds " + std::to_string(lines.size()) + " lines, not " + std::to_string(outro_line_count));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!lines[k].is_string() || lines[k].get<std::string>().empty())
            return fail("line " + std::to_string(k + 1) + " is not a text");
        s.lines[k] = lines[k].get<std::string>();
    }
    return true;
}

// The result refers to the shared store, so a later load changes it; outro::on_create copies the
// lines it needs.
const std::array<std::string, outro_line_count>& outro_lines() {
    outro_store& s = outro_words();
    if (!s.attempted || s.loaded_from != data_dir()) {
        std::string error;
        if (!load_outro_lines(error)) std::fprintf(stderr, "%s\n", error.c_str());
    }
    return s.lines;
}

void outro::on_create() {
    engine::display_set_gui_size(overlay_w, overlay_h);
    text_step = 0;
    can_skip = false;
    const auto& lines = outro_lines();
    text1 = lines[0];
    text2 = lines[1];
    text3 = lines[2];
}

void outro::on_step() {
    if (player_record* h = hero()) {
        h->h_speed = 0;
        h->can_move = false;
        h->my_state = player_idle;
    }
}

// Drawing advances the typing and is handed `can_skip`, so the press is tested after it. A press
// that counts resets the cursor and clears `can_skip`, or the next line would begin as already
// typed. After the third line `text_step` becomes 4, which is over the count of 3, and the title
// room is asked for.
void outro::on_gui() {
    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    if (text_step == 0) text_step = 1;
    const std::string* line = text_step == 1 ? &text1 : text_step == 2 ? &text2 : text_step == 3 ? &text3 : nullptr;
    if (line) {
        const double cx = engine::display_get_gui_width() / 2.0, cy = engine::display_get_gui_height() / 2.0;
        draw_text_scrolling_shadowed(typewriter, can_skip, cx, cy, *line, outro_speed, outro_pause, hero_text_color,
                                     engine::colours::white);
    }
    engine::draw_set_halign(engine::halign::left);
    if (!story_confirm_pressed() || !can_skip) return;
    draw_text_reset(typewriter);
    ++text_step;
    can_skip = false;
    if (text_step > outro_line_count) engine::room_goto(room::title_room);
}

}  // namespace game
