#include "game/npcs/prezeton_props.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>

#include "engine/draw.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/camera_overlay/sign_box.hpp"
#include "game/game_state/game_state.hpp"
#include "game/game_state/journal.hpp"
#include "game/game_state/save.hpp"
#include "game/game_state/text_file.hpp"
#include "game/game_state/texts.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

constexpr int page_body_found = 50;
constexpr int page_potion_drunk = 52;

constexpr std::array prop_names{"merchant_prezeton", "cart_prezeton"};

struct prop_words {
    std::filesystem::path loaded_from;
    bool attempted = false;
    std::string error;
    std::map<std::string, std::string> text;
};

prop_words& words() {
    static prop_words w;
    return w;
}

// {"props": [{"name": <prop>, "text": <words>}, ...]}, each prop of the game once.
bool read_words(prop_words& w) {
    const std::filesystem::path path = data_dir() / "text" / "prezeton_props.json";
    auto fail = [&](const std::string& what) {
        w.error = path.string() + ": " + what;
        w.text.clear();
        return false;
    };
    std::string what;
    if (!read_named_texts(path, "props", "name", w.text, what)) return fail(what);
    for (const auto& [name, text] : w.text)
        if (std::find(prop_names.begin(), prop_names.end(), name) == prop_names.end())
            return fail("\"" + name + "\" is no prop of the game");
    for (const char* name : prop_names)
        if (!w.text.count(name)) return fail(std::string("has no text for \"") + name + "\"");
    w.error.clear();
    return true;
}

prop_words& loaded_words() {
    prop_words& w = words();
    if (w.attempted && w.loaded_from == data_dir()) return w;
    w.attempted = true;
    w.loaded_from = data_dir();
    if (!read_words(w)) std::fprintf(stderr, "%s\n", w.error.c_str());
    return w;
}

// Reading a prop saves whether or not it moved the story, then opens the box.
void read_prop(sign_parent& prop) {
    savegame();
    sign_box_open(prop.my_string, prop.s1, prop.s2, prop.s3, prop.s4, prop.scale);
}

// The prompt while the hero is below `reach` from the prop, box to box; whether he reads it
// now. Without a hero the prop does nothing.
bool read_now(sign_parent& prop, double reach) {
    const player_record* hero = camera_hero();
    if (!hero) return false;
    prop.show_prompt = engine::box_gap(prop.bbox(), hero->bbox()) < reach;
    return prop.show_prompt && hero->key_interact;
}

void draw_prompt(const sign_parent& prop) {
    if (prop.show_prompt)
        engine::draw_sprite_ext(interact_prompt_glyph(), 0, prop.x, prop.y - sign_prompt_rise, 1, 1, 0,
                                engine::colours::white, 1);
}

int& row(npc_id id) { return global.npc_grid[static_cast<std::size_t>(id)].phase; }

}  // namespace

const std::string& prezeton_prop_text(const std::string& prop) {
    prop_words& w = loaded_words();
    auto it = w.text.find(prop);
    if (it != w.text.end()) return it->second;
    // A marked stand-in, so a missing file shows on the screen rather than as an empty box.
    return w.text.emplace(prop, "(" + prop + ": text missing)").first->second;
}

const std::string& prezeton_prop_texts_error() { return loaded_words().error; }

// ---- the body ----

void merchant_prezeton::on_create() {
    const int kapendice = row(npc_id_kapendice);
    if (kapendice == 2 || kapendice > 3) {
        engine::instance_destroy(*this);
        return;
    }
    sign_parent::on_create();
    image_speed = 0;
    image_index = merchant_prezeton_frame;
    my_string = prezeton_prop_text("merchant_prezeton");
}

void merchant_prezeton::on_step() {
    if (!read_now(*this, merchant_prezeton_reach)) return;
    int& kapendice = row(npc_id_kapendice);
    // Found before meeting Kapendice, or after she sent him: her next talk takes the report.
    if (kapendice == 0) {
        add_narrative_page(page_body_found);
        kapendice = 2;
    }
    if (kapendice == 1) {
        add_narrative_page(page_body_found);
        kapendice = 4;
    }
    read_prop(*this);
}

void merchant_prezeton::on_draw() {
    engine::draw_self(*this);
    draw_prompt(*this);
}

// ---- the cart ----

void cart_prezeton::on_create() {
    if (row(npc_id_eli) != 1) {
        engine::instance_destroy(*this);
        return;
    }
    sign_parent::on_create();
    my_string = prezeton_prop_text("cart_prezeton");
}

void cart_prezeton::on_step() {
    if (!read_now(*this, cart_prezeton_reach)) return;
    if (row(npc_id_eli) == 1) {
        add_narrative_page(page_potion_drunk);
        row(npc_id_eli) = 2;
        row(npc_id_voolts) = 2;
        row(npc_id_kapendice) = 6;
        global.uniques_grid[unique_big_bad_wolf].present = true;
    }
    read_prop(*this);
}

void cart_prezeton::on_draw() { draw_prompt(*this); }

}  // namespace game
