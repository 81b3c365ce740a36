// Follow, nudges, smoothing and the clamp to the room's camera bounds.
#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"
#include "engine/window.hpp"
#include "game/camera_overlay/camera.hpp"
#include "game/camera_overlay/hero_link.hpp"
#include "game/game_state/game_state.hpp"
#include "game/player/player_record.hpp"

namespace game {
namespace {

// The point followed: `following`, else the hero, else the camera's own point (it then
// holds still rather than chase an instance that is gone).
void followed_point(const camera_record& c, double& fx, double& fy) {
    const engine::instance* f = c.following.resolve();
    if (!f) f = camera_hero();
    fx = f ? f->x : c.x;
    fy = f ? f->y : c.y;
}

// One pixel toward 0; a fraction left below a pixel ends at 0 instead of swinging round it.
double decay_nudge(double v) {
    if (v > 0) return std::max(0.0, v - 1);
    if (v < 0) return std::min(0.0, v + 1);
    return v;
}

// Room px kept between a framed figure and the edge of the view.
constexpr double framing_pad = 12;

// The top of the picture an instance shows (its frame's top; its box's when that is higher).
double picture_top(const engine::instance& i) {
    double top = i.bbox_top();
    if (const engine::sprite_info* s = engine::sprites().get(i.sprite_index))
        top = std::min(top, i.y - s->origin_y * std::fabs(i.image_yscale));
    return top;
}

// Overlay px at the bottom of the screen that the boss bar covers during a fight, and that the
// bar with the boss's name over it covers.
constexpr double boss_bar_band = 64;
constexpr double boss_name_band = 108;

// During a fight the hero stays in the picture above the boss bar, the view going down past
// the bottom bound as far as the room reaches when the floor lies low; and a boss who rises
// over him (a levitating caster) stays in it too: the view is lifted until his top shows,
// never past the top bound and never so far that the hero's feet sink behind the bar (behind
// the name above it they may, for a boss risen so high). A boss
// on the hero's floor, or a hero well above the bar, changes nothing. What shows is what the
// perspective eye sees about the view's centre, which eases apart from the view's own size.
void frame_boss_fight(camera_record& c, double ch, double top_bound) {
    if (!global.boss) return;
    const player_record* hero = camera_hero();
    if (!hero) return;
    const double seen = camera_seen_height(c);
    const double below = ch / 2 + seen / 2, above = ch / 2 - seen / 2;   // from the view's top
    const double px = seen / std::max(1.0, engine::gui_height());   // room px an overlay px covers
    const double feet_limit = hero->bbox_bottom() + std::max(boss_bar_band * px, framing_pad) - below;
    const double clear_limit = hero->bbox_bottom() + boss_name_band * px - below;
    const double room_limit = engine::runtime::current() ? engine::rt().room_height() - below : c.yy;
    if (c.yy < clear_limit) c.yy = std::max(c.yy, std::min(clear_limit, room_limit));
    const engine::instance* boss = global.boss_instance.get();
    if (!boss || !boss->visible) return;
    const double yy = std::max({picture_top(*boss) - framing_pad - above, feet_limit, top_bound});
    if (yy < c.yy) c.yy = yy;
}

}  // namespace

double camera_seen_height(const camera_record& c) {
    constexpr double pi = 3.14159265358979323846;
    return 2 * std::fabs(c.camDist) * std::tan(c.camFov * pi / 360);
}

void camera_follow(camera_record& c) {
    double fx, fy;
    followed_point(c, fx, fy);
    c.x += (fx - c.x + global.cam_xoffset) * c.scroll_tween;
    c.y += (fy - c.y + global.cam_yoffset) * c.scroll_tween;
    global.cam_yoffset = decay_nudge(global.cam_yoffset);
    global.cam_xoffset = decay_nudge(global.cam_xoffset);
}

void camera_smooth(camera_record& c) {
    // A second, gentler pull (0.03 of the way) that ignores the nudges.
    double fx, fy;
    followed_point(c, fx, fy);
    const double cam_x = c.x + 0.3 * (fx - c.x);
    const double cam_y = c.y + 0.3 * (fy - c.y);
    c.x += (cam_x - c.x) * c.scroll_tween;
    c.y += (cam_y - c.y) * c.scroll_tween;
}

void camera_clamp(camera_record& c, double cw, double ch) {
    double x1 = global.room_x1, x2 = global.room_x2, y1 = global.room_y1, y2 = global.room_y2;
    if (x1 == 0 && x2 == 0 && y1 == 0 && y2 == 0 && engine::runtime::current()) {
        // No room controller gave bounds: the room itself bounds the view.
        x2 = engine::rt().room_width();
        y2 = engine::rt().room_height();
    }
    // Left then right, top then bottom: a view wider or taller than the bounds ends against
    // the right or bottom edge.
    c.xx = c.x - cw / 2;
    c.yy = c.y - ch / 2;
    if (c.xx < x1 + c.border_x1) c.xx = x1 + c.border_x1;
    if (c.xx + cw > x2 + c.border_x2) c.xx = x2 - cw + c.border_x2;
    if (c.yy < y1 + c.border_y1) c.yy = y1 + c.border_y1;
    if (c.yy + ch > y2 + c.border_y2) c.yy = y2 - ch + c.border_y2;
    frame_boss_fight(c, ch, y1 + c.border_y1);
    // The shake moves the whole view after the clamp, so it may show past the bounds.
    c.xx += c.shake_x;
    c.yy += c.shake_y;
    engine::view().x = c.xx;
    engine::view().y = c.yy;
}

}  // namespace game
