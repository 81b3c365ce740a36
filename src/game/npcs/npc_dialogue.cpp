#include "game/npcs/npc_dialogue.hpp"

#include <cmath>
#include <variant>

#include "game/game_state/game_state.hpp"
#include "game/game_state/save.hpp"
#include "game/npcs/npc_record.hpp"
#include "game/world/travel/named_fields.hpp"

namespace game {
namespace {

int as_int(const engine::field_ref& ref) {
    int out = 0;
    std::visit([&](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_arithmetic_v<T>) out = static_cast<int>(std::llround(static_cast<double>(*p)));
    }, ref);
    return out;
}

double as_number(const engine::field_ref& ref) {
    double out = 0;
    std::visit([&](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        if constexpr (std::is_arithmetic_v<T>) out = static_cast<double>(*p);
    }, ref);
    return out;
}

// Walks `npc_dialogue` -> row `phase` and copies that row's cells out.
class row_reader final : public engine::field_visitor {
public:
    explicit row_reader(int phase) : phase_(phase) {}

    void field(std::string_view name, engine::field_ref ref) override {
        switch (at_) {
            case where::row:
                if (name == "line_count") row_.line_count = as_int(ref);
                else if (name == "focus") row_.focus = as_number(ref);
                else if (name == "add_phase") row_.add_phase = as_number(ref) != 0;
                else if (name == "hostile") row_.hostile = as_number(ref) != 0;
                break;
            case where::lines:
                if (auto* s = std::get_if<std::string*>(&ref)) row_.lines.push_back(**s);
                break;
            case where::speakers: row_.speakers.push_back(static_cast<speaker_ref>(as_int(ref))); break;
            default: break;
        }
    }
    bool begin_object(std::string_view) override {
        if (at_ != where::table) return false;
        if (++index_ != phase_) return false;
        at_ = where::row;
        found_ = true;
        return true;
    }
    void end_object() override { at_ = where::table; }
    bool begin_array(std::string_view name, std::size_t) override {
        if (at_ == where::top && name == "npc_dialogue" && !seen_table_) {
            seen_table_ = true;
            at_ = where::table;
            return true;
        }
        if (at_ == where::row && name == "lines") { at_ = where::lines; return true; }
        if (at_ == where::row && name == "speakers") { at_ = where::speakers; return true; }
        return false;
    }
    void end_array() override { at_ = at_ == where::table ? where::top : where::row; }

    std::optional<npc_dialogue_row> result() const {
        if (!found_) return std::nullopt;
        return row_;
    }

private:
    enum class where { top, table, row, lines, speakers };
    int phase_;
    int index_ = -1;
    where at_ = where::top;
    bool seen_table_ = false;
    bool found_ = false;
    npc_dialogue_row row_;
};

// Copies a top-level list of numbers out by name.
class number_list_reader final : public engine::field_visitor {
public:
    explicit number_list_reader(std::string_view name) : name_(name) {}
    void field(std::string_view, engine::field_ref ref) override {
        if (inside_) out.push_back(as_int(ref));
    }
    bool begin_object(std::string_view) override { return false; }
    bool begin_array(std::string_view name, std::size_t) override {
        if (inside_ || done_ || name != name_) return false;
        inside_ = true;
        return true;
    }
    void end_array() override { inside_ = false; done_ = true; }
    std::vector<int> out;

private:
    std::string_view name_;
    bool inside_ = false;
    bool done_ = false;
};

}  // namespace

std::optional<npc_dialogue_row> npc_dialogue_row_of(engine::instance& talker, int phase) {
    if (phase < 0) return std::nullopt;
    // The story characters are read typed; talking foes still by name.
    if (const npc_record* n = talker.as<npc_record>()) {
        if (phase >= static_cast<int>(n->npc_dialogue.size())) return std::nullopt;
        return n->npc_dialogue[static_cast<std::size_t>(phase)];
    }
    row_reader r(phase);
    talker.visit_fields(r);
    return r.result();
}

speaker_voice speaker_voice_of(engine::instance& speaker) {
    speaker_voice v;
    if (const npc_record* n = speaker.as<npc_record>()) {
        v.text_color = n->text_color;
        v.text_sound = n->text_sound;
        v.sound_sum = n->sound_sum;
        return v;
    }
    v.text_color = static_cast<engine::colour>(field_number(speaker, "text_color", v.text_color));
    number_list_reader sounds("text_sound");
    speaker.visit_fields(sounds);
    v.text_sound = std::move(sounds.out);
    v.sound_sum = static_cast<int>(field_number(speaker, "sound_sum", 0));
    return v;
}

void npc_save_phase(engine::instance& self) {
    if (const npc_record* n = self.as<npc_record>()) {
        if (n->my_npc_index >= 0 && n->my_npc_index < npc_count)
            global.npc_grid[static_cast<std::size_t>(n->my_npc_index)].phase = n->npc_phase;
        savegame();
        return;
    }
    const double index = field_number(self, "my_npc_index", -1);
    if (index >= 0 && index < npc_count)
        global.npc_grid[static_cast<std::size_t>(index)].phase = static_cast<int>(field_number(self, "npc_phase", 0));
    savegame();
}

}  // namespace game
