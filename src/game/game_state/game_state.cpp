/*
 * Holds the shared record and lets the state dump walk it by name. Registration gives the engine a
 * callback; when that runs, it passes its visitor to `visit_fields`, which hands over the fields
 * group by group. Names and values come from the same macro arguments, so renaming a field renames
 * its entry in the dump too.
 */
#include "game/game_state/game_state.hpp"

#include "engine/state_dump.hpp"

namespace game {

// Built during static initialization, whose order across source files is not fixed, so another
// file's static initializer must not rely on it.
game_state global;

// One group of fields under their own names; the groups follow the record's layout.
#define GAME_STATE_GROUP(...)                                                          \
    do {                                                                               \
        static const auto names = ::engine::split_field_names(#__VA_ARGS__);           \
        ::engine::visit_named(v, names, __VA_ARGS__);                                  \
    } while (false)

// A field added to the record stays out of the dump until it is listed here. The macro uses `v`
// from the enclosing scope, so the parameter must keep that name.
void game_state::visit_fields(engine::field_visitor& v) {
    GAME_STATE_GROUP(game_version, fullscreen, res_to_load, volume_effects, volume_music, intro_step,
                     steam_api);
    GAME_STATE_GROUP(game_paused, player_pause, hit_pause, debug, godmode, warp_menu, in_dialogue);
    GAME_STATE_GROUP(camera_focus, zoom_speed, cam_shake_life, cam_angle_life, cam_xoffset, cam_yoffset,
                     room_x1, room_x2, room_y1, room_y2, thunder, thunder_timer);
    GAME_STATE_GROUP(sign_message, sign_string, message_steps, notification_text, notification_life,
                     current_announcement, boss, mirror_fight, map_pos_x, map_pos_y, xp_current, xp_claimed);
    GAME_STATE_GROUP(dialogue_actor, dialogue_text, dialogue_speaker, dialogue_line_sum, dialogue_step,
                     dialogue_color);
    GAME_STATE_GROUP(player_x, player_y, room_transition, white_transition);
    // The macro would label this field `goto_room`, so it is visited by hand to appear as `goto`.
    engine::visit_value(v, "goto", goto_room);
    GAME_STATE_GROUP(player_health, player_mana, player_recall, player_direction, rage_active, rage_modifier);
    GAME_STATE_GROUP(ng_cycle, title_bg_index, player_level, xp_bank, xp_system);
    GAME_STATE_GROUP(hollows_fall, pedlar_change, have_crown, mana_rank, showed_puppeteer, world_night,
                     continue_narration, in_past, weather, current_area, last_area);
    // Here the macro splits the text "vibration_life, vibration_magnitude" into two names, once,
    // on the first visit; later visits reuse them with the current values.
    GAME_STATE_GROUP(vibration_life, vibration_magnitude);
    GAME_STATE_GROUP(discovered, checkpoint_grid, gates_grid, uniques_grid, npc_grid, abilities_grid, item_grid,
                     inventory_grid, item_list, level_grid, recall_grid, recall_array, recall_pages);
    GAME_STATE_GROUP(narrative_reference_array, narrative_array, narrative_pages, ability_reference_array,
                     ability_array, ability_pages, controls_grid, commands_grid, res_grid);
    GAME_STATE_GROUP(checkpoint_room, control, ideal_width, ideal_height, global_message, boss_name,
                     boss_instance, narration_story);
}

#undef GAME_STATE_GROUP

void register_state_dump() {
    // The lambda captures nothing and reads `global` when it is called, so a dump shows the values
    // of that moment, not those at registration.
    engine::set_global_dump([](engine::field_visitor& v) { global.visit_fields(v); });
}

}  // namespace game
