/*
 * Turns nearness and an interact press into a message, a story or a pickup. An object's step
 * measures the gap to the hero, sets `show_prompt` and acts on `key_interact`; its draw then reads
 * that flag to show the prompt. Sign texts and glyphs are settled at creation and reach the sign
 * box only when it is opened. The grave, the resin and the map give something once: they write the
 * change into global state first and call `savegame` after it. The pop-ups instead open the box
 * while being created and watch for the press in their draw.
 */
#include "game/camera_overlay/signs.hpp"

#include <utility>

#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/queries.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/sign_box.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/glyphs.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/player/player_record.hpp"
#include "game/story_front_end/narration_record.hpp"
#include "game/world/gates/story_openers.hpp"

namespace game {
namespace {

constexpr double map_prompt_rise = 32;
// The limit is tested after the speed has changed, so the speed really runs from -31 to 31 before
// it turns.
constexpr int map_float_limit = 30;   // hundredths of a px per step

bool pad_now() { return engine::gamepad_is_connected(0); }
int key_glyph(int control) { return global.controls_grid[static_cast<std::size_t>(control)].key_glyph; }
int pad_glyph(int control) { return global.controls_grid[static_cast<std::size_t>(control)].pad_glyph; }
// The glyph of the device connected at the sign's creation; the choice is not made again.
int device_glyph(int control) { return pad_now() ? pad_glyph(control) : key_glyph(control); }
// The pause control cannot be rebound, so its signs show its fixed glyphs.
int pause_glyph() { return pad_now() ? glyph_start : *glyph_of_code(27); }

// The glyph is looked up at each draw, so this prompt follows a pad being connected or removed,
// unlike the glyphs inside a sign's message.
void draw_prompt_glyph(double x, double y) {
    engine::draw_sprite_ext(interact_prompt_glyph(), 0, x, y, 1, 1, 0, engine::colours::white, 1);
}

void tell_story(const engine::instance& at, int story) {
    // The story travels through a global, set before the instance is made so that it is already in
    // place during the record's creation.
    global.narration_story = story;
    engine::instance_create_layer(at.x, at.y, "Instances_Controllers", narration_record::static_class());
}

}  // namespace

// ---- sign_parent ----

player_record* sign_parent::hero_in_reach() const {
    player_record* hero = camera_hero();
    // The gap is taken between the two boxes, not their origins, and the limit is exclusive: a gap
    // of 31 is in reach, 32 is not.
    if (!hero || engine::box_gap(bbox(), hero->bbox()) >= sign_reach) return nullptr;
    return hero;
}

void sign_parent::set_text(std::string text, int g1, int g2, int g3, int g4) {
    my_string = std::move(text);
    s1 = g1;
    s2 = g2;
    s3 = g3;
    s4 = g4;
    // The first glyph alone decides the size, so a sign with glyphs must fill `g1` first. The
    // scale is only ever raised here; a later call without glyphs would keep the 2.
    if (g1 >= 0) scale = 2;
}

// `sign_box_open` copies the text into a global string, so the box does not depend on this object
// staying alive.
void sign_parent::open_box() const { sign_box_open(my_string, s1, s2, s3, s4, scale); }

void sign_parent::on_step() {
    // Also while paused: the box pauses the world, and the sign must see it close.
    if (!camera_hero()) return;
    player_record* hero = hero_in_reach();
    // An open box hides the prompt and, through the next line, keeps the press that closes it from
    // opening it again while it is still up.
    show_prompt = hero && !global.sign_message;
    // `show_prompt` is true only with a hero in reach, so the pointer needs no second test.
    if (show_prompt && hero->key_interact) open_box();
}

void sign_parent::on_draw() {
    engine::draw_self(*this);
    if (show_prompt) draw_prompt_glyph(x, y - sign_prompt_rise);
}

// ---- the plain signs ----

void sign_tut_move::on_create() {
    sign_parent::on_create();
    // With a pad the text names the buttons in words and passes no glyphs, so the scale stays 1;
    // with the keyboard four glyphs are shown at scale 2.
    if (pad_now())
        set_text("Move around with the directional buttons.");
    else
        set_text("Move around with", key_glyph(control_left), key_glyph(control_right), key_glyph(control_up),
                 key_glyph(control_down));
}
void sign_tut_jump::on_create() {
    sign_parent::on_create();
    set_text("Jump with", device_glyph(control_jump));
}
void sign_tut_dodge::on_create() {
    sign_parent::on_create();
    set_text("Dodge all damage with", device_glyph(control_dodge));
}
void sign_tut_clip::on_create() {
    sign_parent::on_create();
    // The down glyph is the keyboard's with either device; only the jump glyph follows the choice
    // made at creation.
    set_text("You can fall through platforms by crouching and pressing the jump button", key_glyph(control_down),
             device_glyph(control_jump));
}
void sign_tut_combat::on_create() {
    sign_parent::on_create();
    set_text("Attack with the Bastard Sword and Guard right before an enemy hit lands on you",
             device_glyph(control_attack), device_glyph(control_guard));
}
void sign_tut_up_attack::on_create() {
    sign_parent::on_create();
    set_text("You can attack upwards regardless if you are on ground or airborne.", key_glyph(control_up),
             device_glyph(control_attack));
}
void sign_tut_plunge::on_create() {
    sign_parent::on_create();
    set_text("When you are more than a jump's height from the ground, you can plunge downwards and deal critical "
             "damage.",
             key_glyph(control_down), device_glyph(control_attack));
}
void sign_tut_dash::on_create() {
    sign_parent::on_create();
    set_text("Press the Dodge button immediately after a successful deflection to dash behind your opponent.",
             device_glyph(control_guard), device_glyph(control_dodge));
}
void sign_tut_suppress::on_create() {
    sign_parent::on_create();
    set_text("Keep hitting your enemies to suppress them. When they are suppressed they will start flashing. Guard "
             "successfully against a suppressed enemy to stun them and deal more damage.");
}
void sign_tut_guard::on_create() {
    sign_parent::on_create();
    set_text("Successfully guarding melee attacks returns a bar of health.");
}
void sign_tut_static::on_create() {
    sign_parent::on_create();
    set_text("When you guard against a small projectile spell, your Crimson Cape charges you with that element. When "
             "your Crimson Cape is charged with an element, your next attack releases the charge.");
}
void sign_tut_mother_blessing::on_create() {
    sign_parent::on_create();
    // The closing blank and the spelling are the sign's own.
    set_text("Your cape is blessed with magic powers such as healing. To use them, you need a hand full of "
             "Conviction, represented by the nothces on your sword's grip. ",
             device_glyph(control_recall));
}
void sign_tut_recalls::on_create() {
    sign_parent::on_create();
    set_text("Recalls are unique abilities that your Cape steals from powerful opponents. Open your menu to assign a "
             "new Recall.",
             pause_glyph());
}
void sign_tut_binds::on_create() {
    sign_parent::on_create();
    set_text("You can change the buttons in the options menu by pressing", pause_glyph());
}
void sign_tut_camps::on_create() {
    sign_parent::on_create();
    set_text("Rest at camps to save the game and change the time of day. The game is also saved each time you are "
             "near a restored portal.");
}
void sign_lore_hollows_1::on_create() {
    sign_parent::on_create();
    set_text("The Hollow Mountains were home to the slain of the Gurmen clan, honorable warriors of times past.Their "
             "king built a great tower of bones where their fallen rest.");
}
void sign_lore_hollows_2::on_create() {
    sign_parent::on_create();
    set_text("King Gurmathen reigned for 77 years before leading his men to the Hollow Mountains.Up there he found the "
             "peace he was looking for.");
}
void sign_lore_hollows_3::on_create() {
    sign_parent::on_create();
    set_text("There was an ancient tree hidden in the Hollow Mountains.A great oak that all the other oaks of the "
             "world came from.Its resin was strong enough to hold the old tree from falling apart.");
}

// ---- the signs with their own step ----

void sign_father_0::on_create() {
    sign_parent::on_create();
    // The phase is read once, at creation: 5 gives the first text, 6 the second, and a later
    // change of phase does not alter a note already in the room.
    if (global.npc_grid[npc_id_father_tut].phase < 6)
        set_text("Son, come find me at the training ground. Left outside the house.");
    else
        set_text("Son, I got word of some disturbances in the east. I will take the portal to the Graves of Giants. Do "
                 "not seek me, I will be home soon.");
}

void sign_father_0::on_step() {
    if (!camera_hero()) return;
    player_record* hero = hero_in_reach();
    // The parent's test with one more condition. y grows downward, so the hero's origin must be
    // level with the note's or higher: for a note at y 200, a hero at 200 can read it and one at
    // 201 cannot.
    show_prompt = hero && !global.sign_message && hero->y <= y;
    if (show_prompt && hero->key_interact) open_box();
}

void sign_grave::on_step() {
    if (!camera_hero()) return;
    player_record* hero = hero_in_reach();
    // A reference, so the assignment below lands in the grid itself. 0 means unread; the 1 written
    // after reading keeps the prompt away from then on.
    int& flag = global.npc_grid[npc_id_father_grave].phase;
    show_prompt = hero && flag == 0;
    if (!show_prompt || !hero->key_interact) return;
    add_narrative_page(31);
    tell_story(*this, story_fathers_sword);
    flag = 1;
    show_prompt = false;
    // Saving comes last, when the page has been added and the flag set; an earlier call would run
    // before the grave counted as read.
    savegame();
}

void sign_resin::on_step() {
    if (!camera_hero()) return;
    player_record* hero = hero_in_reach();
    // The ability itself is the "already used" mark: a hero who has it gets no prompt, and no
    // second page or story.
    show_prompt = hero && !hero->have_wallslide;
    if (!show_prompt || !hero->key_interact) return;
    // The grant is written twice, to the live hero, whose flag is tested above, and to the
    // ability's row in the global grid. Keep the two together.
    hero->have_wallslide = true;
    global.abilities_grid[given_ability(opener_resin)].owned = true;
    add_narrative_page(4);
    tell_story(*this, story_old_oak);
    show_prompt = false;
    savegame();
}

// ---- the tutorial pop-ups ----

void pop_parent::pop(std::string text, int control) {
    // The glyph must be stored before the box is opened, since `open_box` hands over the values as
    // they stand at that moment.
    set_text(std::move(text), device_glyph(control));
    open_box();
}

// The press is watched here because the pop-up's step is empty. It has no sprite to draw, and its
// prompt shows without any test of reach. Destroying it leaves the message intact.
void pop_parent::on_draw() {
    draw_prompt_glyph(x, y - sign_prompt_rise);
    const player_record* hero = camera_hero();
    if (hero && hero->key_interact == 1) engine::instance_destroy(*this);
}

void pop_spam::on_create() {
    sign_parent::on_create();
    pop("Press the attack button repeatedly to swing your sword.", control_attack);
}
void pop_deflect::on_create() {
    sign_parent::on_create();
    pop("Press the deflect button right before a hit lands on you.", control_guard);
}
void pop_suppress::on_create() {
    sign_parent::on_create();
    pop("Keep hitting your opponent until they start flashing.", control_attack);
}
void pop_parry::on_create() {
    sign_parent::on_create();
    pop("Press the deflect button right before a hit lands on you to parry a suppressed opponent.", control_guard);
}

// ---- the map pickup ----

void map::on_create() {
    const int merchant = global.npc_grid[npc_id_pirkle].phase;
    // The pickup stays only for phases 3, 4 and 5 with the map not yet held; at 2 or 6 it removes
    // itself. As `held` is set on pickup, a map created later goes the same way.
    if (global.inventory_grid[item_great_woods_map].held || merchant < 3 || merchant >= 6) {
        engine::instance_destroy(*this);
        return;
    }
    my_string = "I found a map revealing the path to an ancient forest called the Graves of Giants.";
}

void map::on_step() {
    // Counted in whole hundredths, so the bob keeps its size for good.
    float_steps += float_direction;
    if (float_steps < -map_float_limit) float_direction = 1;
    if (float_steps > map_float_limit) float_direction = -1;
    // From rest, y falls by 9.61 px and comes back (the hundredths 1 up to 31 and down again add
    // up to 961), a cycle of 124 steps. The bob is added to y directly, so the reach test and the
    // prompt move with it.
    y += float_steps / 100.0;

    player_record* hero = camera_hero();
    // The map does not derive from `sign_parent`, so it repeats the reach test with the same
    // limit.
    show_prompt = hero && engine::box_gap(bbox(), hero->bbox()) < sign_reach;
    if (!show_prompt || !hero->key_interact) return;
    sign_box_open(my_string);
    // Taking the map changes the inventory, the merchant's phase and the item list together, and
    // all three precede the save. The object is destroyed last, as its text and position are of no
    // more use.
    global.inventory_grid[item_great_woods_map].held = true;
    global.npc_grid[npc_id_pirkle].phase = 4;
    global.item_list.push_back(item_great_woods_map);
    savegame();
    engine::instance_destroy(*this);
}

void map::on_draw() {
    engine::draw_self(*this);
    if (show_prompt) draw_prompt_glyph(x, y - map_prompt_rise);
}

}  // namespace game
