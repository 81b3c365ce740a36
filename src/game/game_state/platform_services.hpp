#pragma once
// Services the rest of the game calls without knowing how they are carried out: gamepad rumble,
// the banner request, achievements and the store's per-frame callback pump.
#include <array>
#include <string_view>

#include "engine/instance.hpp"

namespace game {

inline constexpr int vibration_frames = 15;

// Both motors of gamepad 0 at `vibration_magnitude` for `vibration_frames`.
void vibration_start();
// Both motors off, the countdown cleared.
void vibration_end();
// The countdown the camera runs every frame, also while paused: the rumble stops when it
// reaches 1, so each `vibration_start` lasts 14 camera steps.
void vibration_step();

// Asks the camera for a banner (a frame of the banner picture): sets `current_announcement` and
// the camera's `need_announcement`.
void announce(int banner);

// The achievement identifiers registered with the store.
inline constexpr std::array<std::string_view, 15> achievement_names{
    "ACHIEVEMENT_GURMATHEN", "ACHIEVEMENT_DEMON",    "ACHIEVEMENT_PIGMAN",   "ACHIEVEMENT_MAGUS",
    "ACHIEVEMENT_NECRO",     "ACHIEVEMENT_PUPPETEER", "ACHIEVEMENT_DEATHBLADE", "ACHIEVEMENT_GOLEMS",
    "ACHIEVEMENT_DRAGON",    "ACHIEVEMENT_KING",     "ACHIEVEMENT_REAPER",   "ACHIEVEMENT_MOTHER",
    "ACHIEVEMENT_MINOTAUR",  "ACHIEVEMENT_WOLF",     "ACHIEVEMENT_CROWN",
};
bool is_achievement_name(std::string_view name);

// The store's operations, as the game uses them.
class achievement_store {
public:
    virtual ~achievement_store() = default;
    // The three readiness queries: only when all answer true is an achievement queried or marked.
    virtual bool initialised() = 0;
    virtual bool user_logged_on() = 0;
    virtual bool stats_received() = 0;
    virtual bool is_achieved(std::string_view name) = 0;
    virtual void mark_achieved(std::string_view name) = 0;
    virtual void run_callbacks() = 0;
};

// The local stand-in: always ready; the awarded names are kept in "achievements.json" in the
// save area (written atomically). Names that are not achievements are never recorded.
inline constexpr std::string_view achievements_file_name = "achievements.json";
achievement_store& local_achievement_store();
// The store in use; null puts the local stand-in back.
void set_achievement_store(achievement_store* store);
achievement_store& current_achievement_store();

// Awards an achievement: `steam_api` records whether the store was ready; an achievement already
// achieved is not marked again. Nothing in the game depends on the outcome.
void achievement(std::string_view name);

// The store's callback object: made once by `first`, kept across every room, pumps the store
// once per frame. A second one removes itself.
class steam_controller : public engine::instance {
public:
    REDCAPE_OBJECT(steam_controller, engine::instance)
    void on_create() override;
    void on_step() override;
};

}  // namespace game
