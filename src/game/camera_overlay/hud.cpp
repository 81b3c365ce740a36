// The always-present heads-up display (health, mana, equipped recall), the blindness screen,
// the three status warnings, the experience counter and the boss and mirror bars.
#include "game/camera_overlay/hud.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/draw.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/overlay_hooks.hpp"
#include "game/enemies/enemy_record.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

constexpr double blindness_rate = 0.05;   // 20 frames in, 20 out
constexpr double recall_dim_alpha = 0.3;
constexpr double xp_fade_rate = 0.02;     // 50 frames
constexpr double boss_bar_x = 274;        // fixed, whatever the overlay's width
constexpr double boss_fill_x = 279;


// Meters stepped by fractions land on their ends exactly.
double snap01(double v) {
    // Repeated steps of 0.05 or 0.02 do not sum to exactly 0 or 1 in binary, so a value within
    // 1e-9 of an end is put on it. Without this, the tests for "below 1" and "above 0" could let
    // through one step too many.
    if (std::fabs(v) < 1e-9) return 0;
    if (std::fabs(v - 1) < 1e-9) return 1;
    return v;
}

// The boss's health as the bar shows it. Nothing when the instance is gone or is no foe.
bool boss_health(const engine::handle<engine::instance>& h, double& health) {
    // The handle is resolved again on each call, and the cast filters out an instance that is no
    // foe. `health` is written only when the answer is true.
    engine::instance* i = h.get();
    const enemy_record* foe = i ? i->as<enemy_record>() : nullptr;
    if (!foe) return false;
    health = foe->my_health;
    return true;
}

}  // namespace

int overlay_sprite(std::string_view name) { return engine::sprites().find(name); }

void draw_shadowed_text(double x, double y, std::string_view text, engine::colour shadow, double sep,
                        double wrap) {
    if (text.empty()) return;
    engine::draw_set_colour(shadow);
    engine::draw_text_ext(x + 1, y + 1, text, sep, wrap);
    // White goes second so that it lies over the shadow. It also stays the current colour after
    // the return: unlike the full-screen fills, this function does not put the old colour back.
    engine::draw_set_colour(engine::colours::white);
    engine::draw_text_ext(x, y, text, sep, wrap);
}

void draw_black_screen(double alpha) {
    if (alpha <= 0) return;
    // Colour and alpha are global drawing state, so both are saved here and put back below.
    // Otherwise whatever is drawn next would come out black and at the screen's alpha.
    const engine::colour old_col = engine::draw_get_colour();
    const double old_alpha = engine::draw_get_alpha();
    engine::draw_set_colour(engine::colours::black);
    engine::draw_set_alpha(std::min(alpha, 1.0));
    engine::draw_rectangle(0, 0, engine::gui_width(), engine::gui_height(), false);
    engine::draw_set_colour(old_col);
    engine::draw_set_alpha(old_alpha);
}

// Moves by a hundredth of the gap, rounded down, while the gap is over 100, and by 1 below that. A
// gap of 250 moves by 2 and a gap of 199 by 1, so a large gain runs fast and slows toward its end.
// Whole numbers therefore land on the bank without passing it, from either side.
double xp_counter_step(double current, double bank) {
    const double d = std::fabs(bank - current);
    if (d == 0) return current;
    const double by = d > 100 ? std::floor(d / 100) : 1;
    return current < bank ? current + by : current - by;
}

void draw_night_veil(camera&) {
    if (!global.world_night) return;
    const engine::colour old_col = engine::draw_get_colour();
    const double old_alpha = engine::draw_get_alpha();
    engine::draw_set_colour(night_veil_colour);
    engine::draw_set_alpha(night_veil_alpha);
    engine::draw_rectangle(0, 0, engine::gui_width(), engine::gui_height(), false);
    engine::draw_set_colour(old_col);
    engine::draw_set_alpha(old_alpha);
}

void draw_blindness_screen(camera& c) {
    if (c.blindness_steps > 0) {
        // The alpha climbs while blindness steps are left and falls once they are used up,
        // starting from wherever it stands. A blindness shorter than 20 frames thus never reaches
        // full black, and a new one during the fade climbs on from there.
        if (c.blindness_alpha < 1) c.blindness_alpha = snap01(c.blindness_alpha + blindness_rate);
    } else if (c.blindness_alpha > 0) {
        c.blindness_alpha = snap01(c.blindness_alpha - blindness_rate);
    }
    draw_black_screen(c.blindness_alpha);
}

void draw_hud(camera& c) {
    // Without a hero (a room still making him) the carried values stand in for his.
    const player_record* hero = camera_hero();
    const double health = hero ? hero->my_health : global.player_health;
    const double mana = hero ? hero->my_mana : global.player_mana;
    // Rounded down, then held to the picture's frames: 2.5 health shows frame 2, a negative value
    // frame 0 and anything above 3 frame 3.
    const int health_frame = std::clamp(static_cast<int>(std::floor(health)), 0, 3);
    // One notch for each full 20 mana: 99 gives 4 and 100 gives 5.
    const int mana_frame = std::clamp(static_cast<int>(std::floor(mana / 20)), 0, 5);
    engine::draw_sprite(overlay_sprite(sprite_swordbar), health_frame, 10, 10);
    engine::draw_sprite(overlay_sprite(sprite_swordmana), mana_frame, 39, 37);
    // The icon lights only when a recall can be cast: mana exactly full.
    const double icon_alpha = global.player_mana == 100 ? 1 : recall_dim_alpha;
    engine::draw_sprite_ext(c.recall_sprite, 0, 25, 37, 1, 1, 0, engine::colours::white, icon_alpha);
    engine::draw_set_font(engine::font_find("basic"));
}

void draw_status_warnings(camera& c) {
    const struct {
        int steps;
        std::string_view text;
    } warnings[] = {
        {c.status_steps_confusion, "!CONFUSION!"},
        {c.status_steps_blindness, "!BLINDNESS!"},
        {c.status_steps_paralyzed, "!PARALYZED!"},
    };
    engine::draw_set_font(engine::font_find("basic"));
    engine::draw_set_halign(engine::halign::center);
    engine::draw_set_valign(engine::valign::top);
    for (const auto& w : warnings)
        if (w.steps > 0) draw_shadowed_text(engine::gui_width() / 2, engine::gui_height() / 3, w.text, shadow_red);
    // The other overlay texts count on left alignment, so the centring is undone. The font and the
    // top alignment stay as set.
    engine::draw_set_halign(engine::halign::left);
}

void draw_xp_counter(camera& c) {
    // While life is left, the counter is held fully opaque and takes one step toward the bank each
    // frame. When it runs out, the count stands still and only the alpha moves.
    if (c.xp_life > 0) {
        --c.xp_life;
        c.xp_alpha = 1;
        global.xp_current = xp_counter_step(global.xp_current, global.xp_bank);
    } else {
        if (c.xp_alpha > 0) c.xp_alpha = std::max(0.0, snap01(c.xp_alpha - xp_fade_rate));
        global.xp_claimed = 0;
    }
    // Leaves before any drawing state is touched, so a faded counter costs nothing and needs no
    // restoring.
    if (c.xp_alpha <= 0) return;
    const double old_alpha = engine::draw_get_alpha();
    engine::draw_set_alpha(c.xp_alpha);
    engine::draw_set_font(engine::font_find("small"));
    engine::draw_set_halign(engine::halign::right);
    engine::draw_set_valign(engine::valign::top);
    const std::string claimed = "+ " + std::to_string(std::lround(global.xp_claimed));
    draw_shadowed_text(engine::gui_width() - 20, engine::gui_height() - 100, claimed, shadow_orange);
    draw_shadowed_text(engine::gui_width() - 20, engine::gui_height() - 60, std::to_string(std::lround(global.xp_current)), shadow_navy);
    engine::draw_set_halign(engine::halign::left);
    engine::draw_set_alpha(old_alpha);
}

void draw_boss_bar(camera&) {
    double health = 0;
    // The flag alone is not enough: the handle must still lead to a living record of a foe, so the
    // bar vanishes with the instance even if the flag stays set.
    if (global.boss && boss_health(global.boss_instance, health)) {
        engine::draw_set_font(engine::font_find("basic"));
        engine::draw_set_halign(engine::halign::center);
        engine::draw_set_valign(engine::valign::top);
        engine::draw_set_colour(engine::colours::white);
        if (!global.boss_name.empty()) engine::draw_text(engine::gui_width() / 2, engine::gui_height() - 100, global.boss_name);
        engine::draw_set_halign(engine::halign::left);
        engine::draw_sprite(overlay_sprite(sprite_bossbar), 0, boss_bar_x, engine::gui_height() - 50);
        // The fill shortens from the right: one picture width per health point.
        if (health > 0)
            engine::draw_sprite_ext(overlay_sprite(sprite_bosshealth), 0, boss_fill_x, engine::gui_height() - 48, health, 1, 0,
                                    engine::colours::white, 1);
    }
    // Tested apart from the boss bar but read through the same handle, so the duel foe must be
    // held in boss_instance too. No name or fill is drawn here, only the sword.
    if (global.mirror_fight && boss_health(global.boss_instance, health)) {
        // The duel foe's sword faces the hero's from the opposite corner.
        const int frame = std::clamp(static_cast<int>(std::floor(health)), 0, 3);
        // The x scale of -1 flips the picture about its origin, so an inset of 10 from the right
        // edge matches the hero's inset of 10 from the left.
        engine::draw_sprite_ext(overlay_sprite(sprite_swordbar), frame, engine::gui_width() - 10, 10, -1, 1, 0,
                                engine::colours::white, 1);
    }
}

}  // namespace game
