/*
 * Keeps the registry of object classes and gives instances their default drawing, field listing,
 * bounding box and id lookup. Registrars add classes during static initialisation; finalise then
 * turns parent links into subtree id lists and merges inherited collision rules, so those lists
 * are usable only after it has run. Adding another class marks the registry unfinished again.
 * Lookups go through the current runtime and give null when there is none.
 */
#include "engine/instance.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/runtime.hpp"
#include "engine/sprites.hpp"

namespace engine {

const class_info& instance::static_class() {
    static class_info info = [] {
        class_info i;
        i.name = "instance";
        return i;
    }();
    return info;
}
static const class_registrar root_registrar{&instance::static_class};

class_registry& class_registry::get() {
    static class_registry r;
    return r;
}

// The id doubles as the index in classes_, and an id already set makes a second add a no-op. A
// class may be added before its parent, since finalise follows parent pointers, not ids.
void class_registry::add(class_info& info) {
    if (info.id >= 0) return;
    info.id = static_cast<int>(classes_.size());
    classes_.push_back(&info);
    finalised_ = false;
}

const class_info* class_registry::find(std::string_view name) const {
    for (const class_info* c : classes_)
        if (c->name == name) return c;
    return nullptr;
}

void class_registry::finalise() {
    if (finalised_) return;
    for (class_info* c : classes_) c->subtree.clear();
    // Walks from the class up to the root and leaves its id at every stop. With A=0, B=1 under A
    // and C=2 under B, A collects 0, 1, 2, B collects 1, 2 and C just 2.
    for (class_info* c : classes_)
        for (const class_info* p = c; p; p = p->parent) const_cast<class_info*>(p)->subtree.push_back(c->id);
    for (class_info* c : classes_) std::sort(c->subtree.begin(), c->subtree.end());
    for (class_info* c : classes_)
        if (c->declare_rules) {
            // Own rules are built once, even if a later add forces another finalise, and for all
            // classes before the merge below reads the ancestors' own_rules.
            c->declare_rules(c->own_rules);
            c->declare_rules = nullptr;
        }
    // A class's rules: its own over its parents', one per target class.
    for (class_info* c : classes_) {
        c->rules.clear();
        std::vector<const class_info*> chain;
        for (const class_info* p = c; p; p = p->parent) chain.push_back(p);
        // Root first, so a nearer class replaces an inherited rule for the same target in place.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            for (const collision_rule& r : (*it)->own_rules) {
                auto same = std::find_if(c->rules.begin(), c->rules.end(),
                                         [&](const collision_rule& x) { return x.target == r.target; });
                if (same != c->rules.end()) *same = r;
                else c->rules.push_back(r);
            }
        }
        c->rule_roots.clear();
        // A target below another target is left out: with rules for enemy and for boss, a class
        // under enemy, only enemy becomes a root, as its subtree already holds boss.
        for (const collision_rule& r : c->rules) {
            bool below_other = false;
            for (const collision_rule& o : c->rules)
                if (o.target != r.target && r.target->is_a(*o.target)) below_other = true;
            if (!below_other) c->rule_roots.push_back(r.target);
        }
    }
    finalised_ = true;
}

class_registrar::class_registrar(const class_info& (*fn)()) {
    class_registry::get().add(const_cast<class_info&>(fn()));
}

void instance::on_draw() { draw_self(*this); }

void instance::visit_fields(field_visitor& v) {
    // Names pair with the arguments below by position, so both lists must change together.
    static const auto names = split_field_names(
        "x, y, xprevious, yprevious, xstart, ystart, hspeed, vspeed, speed, direction, sprite_index, image_index, "
        "image_speed, image_xscale, image_yscale, image_angle, image_alpha, image_blend, mask_index, depth, visible, "
        "persistent");
    visit_named(v, names, x, y, xprevious, yprevious, xstart, ystart, hspeed, vspeed, speed, direction, sprite_index,
                image_index, image_speed, image_xscale, image_yscale, image_angle, image_alpha, image_blend, mask_index,
                depth, visible, persistent);
}

int instance::image_number() const {
    const sprite_info* s = sprites().get(sprite_index);
    return s ? s->frames : 0;
}

rect instance::bbox() const { return bbox_at(x, y); }

rect instance::bbox_at(double px, double py) const {
    const sprite_info* s = sprites().get(mask_index >= 0 ? mask_index : sprite_index);
    if (!s || s->mask == mask_kind::none) return rect{px, py, px, py};
    double l = 0, t = 0, r = s->width, b = s->height;
    if (s->mask == mask_kind::box) {
        l = s->bbox_left;
        t = s->bbox_top;
        r = s->bbox_right;
        b = s->bbox_bottom;
    }
    // Taking off the origin first makes scale and rotation work about it. A negative scale swaps
    // the sides, hence min and max below: left 2, right 10, origin 8 and scale -1 give 6 and -2.
    double x0 = (l - s->origin_x) * image_xscale, x1 = (r - s->origin_x) * image_xscale;
    double y0 = (t - s->origin_y) * image_yscale, y1 = (b - s->origin_y) * image_yscale;
    if (image_angle == 0) {
        return rect{px + std::min(x0, x1), py + std::min(y0, y1), px + std::max(x0, x1), py + std::max(y0, y1)};
    }
    // Rotated: the box around the turned corners (angles counter-clockwise, y down).
    const double a = image_angle * M_PI / 180.0, c = std::cos(a), sn = std::sin(a);
    rect out{1e300, 1e300, -1e300, -1e300};
    for (double cx : {x0, x1})
        for (double cy : {y0, y1}) {
            // At 90 degrees the corner (1, 0) lands on (0, -1), which is up on screen.
            const double rx = cx * c + cy * sn, ry = -cx * sn + cy * c;
            out.left = std::min(out.left, px + rx);
            out.right = std::max(out.right, px + rx);
            out.top = std::min(out.top, py + ry);
            out.bottom = std::max(out.bottom, py + ry);
        }
    return out;
}

void instance::motion_set(double dir, double spd) {
    direction = dir;
    speed = spd;
    const double a = dir * M_PI / 180.0;
    hspeed = spd * std::cos(a);
    vspeed = -spd * std::sin(a);
}

instance* find_by_id(std::int64_t id) {
    runtime* r = runtime::current();
    return r ? r->find_by_id(id) : nullptr;
}

instance* target::resolve() const {
    // A class takes precedence over the handle. The handle looks its id up again, so a destroyed
    // instance resolves to null.
    if (cls) {
        runtime* r = runtime::current();
        if (!r) return nullptr;
        instance* out = nullptr;
        r->each(*cls, [&](instance& i) { out = &i; return false; });
        return out;
    }
    return one.get();
}

std::vector<std::string_view> split_field_names(std::string_view list) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // The views point into `list`, which must outlive them. The last part ends at list.size(), so
    // start moves past it and the loop stops. Blank parts are dropped.
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view part = list.substr(start, end - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\n' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\n' || part.back() == '\t')) part.remove_suffix(1);
        if (!part.empty()) out.push_back(part);
        start = end + 1;
    }
    return out;
}

}  // namespace engine
