#pragma once
// A narration scene: the hero, now old, tells a chapter of his story to the listener. While it
// exists the world holds still; the camera's narration box shows its lines and ends it.
#include "game/story_front_end/narration_record.hpp"
#include "game/story_front_end/narration_stories.hpp"

namespace game {

class narration : public narration_record {
public:
    REDCAPE_OBJECT(narration, engine::instance)
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw() override {}
    void on_destroy() override;
};

inline constexpr int narration_music_stop_frames = 300;
inline constexpr int narration_hero_iframes = 100;

// What both tellers share. Fills the lines, the end and the story's creation effect from
// `narration_story` (a story the teller does not hold leaves no lines and no end).
void begin_story(narration_fields& n, story_teller teller);
// Every frame of a scene: the hero frozen and invulnerable, every enemy unaware.
void hold_world_for_story();
// A story the teller does not hold has nothing to tell: the scene frees the hero and removes
// itself at once (true), rather than hold him with nothing to show. Called at creation.
bool end_untold_story(engine::instance& self, const narration_fields& n);
// The removal effects of a story that stays; `save` for the box's story 6. A story never told
// (no lines) has none.
void story_removal_effects(int story, bool save);

}  // namespace game
