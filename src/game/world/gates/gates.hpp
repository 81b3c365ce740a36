#pragma once
// The gate objects that show one row of `gates_grid`: the sealed arches, the rubble, the valley
// barrier, the portcullis, the illusory walls and the temple candle. Each reads its row once,
// at creation: a row opened later shows at the next entry of the room. Only the candle changes
// its room at once. The closed ones that must stop the hero are solid terrain.
#include <array>

#include "engine/fields.hpp"
#include "engine/instance.hpp"
#include "game/game_state/ids.hpp"
#include "game/world/terrain/walls.hpp"

namespace game {

// Sets the world message for `steps` frames.
void show_world_message(const char* text, int steps);
// Whether a narration runs (the sealed gates and the rubble hold their messages meanwhile).
bool narration_running();

// The row a standing gate of class `c` shows (the sealed arches, the rubble, the barrier, the
// portcullis, the illusions); -1 for a class that is none of them.
int gate_row_of(const engine::class_info& c);

// ---- sealed gates ----

enum sealed_gate_id : int { sealed_hollows_0, sealed_glutton_0, sealed_valley_3, sealed_gate_count };

struct sealed_gate_row {
    sealed_gate_id id;
    gate_id row;
    bool mirrored;          // the arch halves left behind face the other way
    const char* message;
};

inline constexpr std::array<sealed_gate_row, sealed_gate_count> sealed_gates{{
    {.id = sealed_hollows_0, .row = gate_hollows_ward, .mirrored = false, .message = "A magic ward holds the gate shut."},
    {.id = sealed_glutton_0, .row = gate_glutton_seal, .mirrored = false, .message = "This gate was sealed by a powerful necromancer."},
    {.id = sealed_valley_3, .row = gate_valley_ancient, .mirrored = true, .message = "This gate was sealed by an ancient spell."},
}};
static_assert(sealed_gates.size() == sealed_gate_count);
inline constexpr double sealed_gate_reach = 100;
inline constexpr int sealed_gate_message_steps = 30;

// An arch that stands shut while its row is closed and shows its message near the hero; when
// the row is open it leaves its two halves and goes.
class sealed_gate : public wall {
public:
    REDCAPE_OBJECT(sealed_gate, wall)
    bool open = false;
    REDCAPE_FIELDS(open)
    sealed_gate();
    void on_create() override;
    void on_step() override;

protected:
    virtual const sealed_gate_row& data() const = 0;
};

class gate_hollows_0 : public sealed_gate {
public:
    REDCAPE_OBJECT(gate_hollows_0, sealed_gate)
    static constexpr gate_id row = sealed_gates[sealed_hollows_0].row;
protected:
    const sealed_gate_row& data() const override { return sealed_gates[sealed_hollows_0]; }
};

class gate_glutton_0 : public sealed_gate {
public:
    REDCAPE_OBJECT(gate_glutton_0, sealed_gate)
    static constexpr gate_id row = sealed_gates[sealed_glutton_0].row;
protected:
    const sealed_gate_row& data() const override { return sealed_gates[sealed_glutton_0]; }
};

// Opens its row itself once the King is defeated, key or no key.
class gate_valley_3 : public sealed_gate {
public:
    REDCAPE_OBJECT(gate_valley_3, sealed_gate)
    static constexpr gate_id row = sealed_gates[sealed_valley_3].row;
    void on_create() override;
protected:
    const sealed_gate_row& data() const override { return sealed_gates[sealed_valley_3]; }
};

// The two halves of an open arch: pictures without behaviour.
class gate_front : public engine::instance {
public:
    REDCAPE_OBJECT(gate_front, engine::instance)
    gate_front();
};
class gate_back : public engine::instance {
public:
    REDCAPE_OBJECT(gate_back, engine::instance)
    gate_back();
};

// ---- rubble, barrier, portcullis ----

inline constexpr double rubble_reach = 60;
inline constexpr int rubble_message_steps = 150;
inline constexpr int barrier_message_steps = 100;

class gate_swallower_11 : public wall {
public:
    REDCAPE_OBJECT(gate_swallower_11, wall)
    static constexpr gate_id row = gate_swallower_rubble;
    gate_swallower_11();
    void on_create() override;
    void on_step() override;
};

// Turns the hero back without blocking his shape, so his touch can show the message.
class gate_valley_4 : public realwall {
public:
    REDCAPE_OBJECT(gate_valley_4, realwall)
    static constexpr gate_id row = gate_valley_barrier;
    gate_valley_4();
    void on_create() override;
    void on_step() override;
};

class gate_castle_3 : public wall {
public:
    REDCAPE_OBJECT(gate_castle_3, wall)
    static constexpr gate_id row = gate_castle_portcullis;
    gate_castle_3();
    void on_create() override;
};

// ---- illusions ----

// The wall behind the caverns' illusion; the picture is the tile layer.
class illusory_wall_ac_1 : public wall {
public:
    REDCAPE_OBJECT(illusory_wall_ac_1, wall)
    static constexpr gate_id row = gate_caverns_illusion;
    illusory_wall_ac_1();
    void on_create() override;
};

// The temple's illusion: dust drifts over it while it stands; the candle's removal bursts the
// dust and saves. Leaving the room ends it quietly.
class illusory_wall_ch_5 : public wall {
public:
    REDCAPE_OBJECT(illusory_wall_ch_5, wall)
    static constexpr gate_id row = gate_temple_illusion;
    int emitter = -1;   // on `part_sys_local`; -1 when it stands no more
    REDCAPE_FIELDS(emitter)
    illusory_wall_ch_5();
    void on_create() override;
    void on_destroy() override;
};
inline constexpr int temple_dust_burst = 6000;

class candle_church : public engine::instance {
public:
    REDCAPE_OBJECT(candle_church, engine::instance)
    bool lit = false;
    REDCAPE_FIELDS(lit)
    candle_church();
    void on_create() override;
    void on_step() override;
};

}  // namespace game
