#pragma once
// Instances and object classes. A class derives from engine::instance (or its parent class),
// names itself with REDCAPE_OBJECT, and overrides the events it uses; every event is a no-op
// here except draw, which draws the instance's own sprite as the engine's default.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields.hpp"

namespace engine {

class instance;
class runtime;
struct class_info;

using colour = std::uint32_t;   // 0xBBGGRR, the engine's usual colour layout

// One collision rule of a class: "when I touch an instance of `target` (or a descendant)".
struct collision_rule {
    const class_info* target = nullptr;
    std::function<void(instance&, instance&)> call;
};

template <class Self>
class collision_table {
public:
    // A class over a record (a test's stand-in hero beside the game's hero) sits under the
    // record's class, so it inherits that class's rules without being of its C++ type: a rule
    // runs only on instances that really are `Self` and `Other`.
    template <class Other>
    void on(void (Self::*handler)(Other&)) {
        rules.push_back({&Other::static_class(), [handler](instance& self, instance& other) {
                             Self* s = dynamic_cast<Self*>(&self);
                             Other* o = dynamic_cast<Other*>(&other);
                             if (s && o) (s->*handler)(*o);
                         }});
    }
    std::vector<collision_rule> rules;
};

struct class_info {
    std::string name;
    const class_info* parent = nullptr;
    instance* (*make)() = nullptr;                   // null for the abstract root
    std::vector<collision_rule> own_rules;           // as the class declares them
    // Builds `own_rules` when the registry is finalised, not at registration: two classes whose
    // tables name each other would otherwise need each other's class info while making it.
    void (*declare_rules)(std::vector<collision_rule>&) = nullptr;
    int id = -1;                                     // dense index, set at registration
    int depth_in_tree = 0;
    bool indexed = false;                            // kept in the static grid (walls)
    bool create_first = false;                       // room creation runs it before the rest
    // Filled when the registry is finalised:
    std::vector<int> subtree;                        // ids of this class and all descendants
    std::vector<collision_rule> rules;               // own rules over inherited ones, per target
    std::vector<const class_info*> rule_roots;       // targets not below another target

    bool is_a(const class_info& other) const {
        for (const class_info* c = this; c; c = c->parent)
            if (c == &other) return true;
        return false;
    }
};

class class_registry {
public:
    static class_registry& get();
    void add(class_info& info);
    const class_info* find(std::string_view name) const;
    const std::vector<class_info*>& all() const { return classes_; }
    void finalise();            // computes subtrees and merged rules; idempotent
    bool finalised() const { return finalised_; }

private:
    std::vector<class_info*> classes_;
    bool finalised_ = false;
};

struct class_registrar {
    explicit class_registrar(const class_info& (*fn)());
};

template <class T>
void init_class_info(class_info& info, const char* name, const class_info* parent) {
    info.name = name;
    info.parent = parent;
    info.depth_in_tree = parent ? parent->depth_in_tree + 1 : 0;
    if (parent) {
        info.indexed = parent->indexed;
    }
    if constexpr (!std::is_abstract_v<T>) info.make = [] { return static_cast<instance*>(new T()); };
    if constexpr (requires(collision_table<T>& t) { static_cast<void (*)(collision_table<T>&)>(&T::collisions); }) {
        info.declare_rules = [](std::vector<collision_rule>& out) {
            collision_table<T> table;
            T::collisions(table);
            out = std::move(table.rules);
        };
    }
    if constexpr (requires { T::is_indexed_class; }) info.indexed = T::is_indexed_class;
    if constexpr (requires { T::is_create_first_class; }) info.create_first = T::is_create_first_class;
}

}  // namespace engine

// Names an object class and its parent, and registers it so rooms and queries find it by name.
// Optional in the class: `static void collisions(engine::collision_table<cls>& t)`,
// `static constexpr bool is_indexed_class = true;` (static terrain, kept in a grid),
// `static constexpr bool is_create_first_class = true;` (made before the other placed instances).
#define REDCAPE_OBJECT(cls, base)                                                              \
    using base_type = base;                                                                    \
    static const ::engine::class_info& static_class() {                                       \
        static ::engine::class_info redcape_info = [] {                                       \
            ::engine::class_info i;                                                            \
            ::engine::init_class_info<cls>(i, #cls, &base::static_class());                    \
            return i;                                                                          \
        }();                                                                                   \
        return redcape_info;                                                                   \
    }                                                                                          \
    const ::engine::class_info& get_class() const override { return static_class(); }          \
    inline static const ::engine::class_registrar redcape_registrar_{&cls::static_class};

// A record: the fields of a registered class that other subsystems read, in a header of its
// own that depends only on the engine, so a reader reaches them typed and never by name.
//     struct enemy_record : engine::instance { REDCAPE_RECORD(engine::instance) int my_index = 0;
//                                              REDCAPE_FIELDS(my_index) };
//     class enemy : public enemy_record { REDCAPE_OBJECT(enemy, engine::instance) ... handlers };
// and the class's .cpp says REDCAPE_RECORD_OF(enemy_record, enemy), so a typed query on the
// record (instance_find<enemy_record>()) finds the class and its descendants. The class over a
// record keeps its fields in the record: its own REDCAPE_FIELDS would skip the record's.
#define REDCAPE_RECORD(base)                                                                   \
    using base_type = base;                                                                    \
    static const ::engine::class_info& static_class();
#define REDCAPE_RECORD_OF(record, cls)                                                         \
    const ::engine::class_info& record::static_class() { return cls::static_class(); }

namespace engine {

// A bounding box in room coordinates; right and bottom exclusive.
struct rect {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return !(left < right && top < bottom); }
    bool overlaps(const rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool contains(double px, double py) const { return px >= left && px < right && py >= top && py < bottom; }
};

class instance {
public:
    instance() = default;
    instance(const instance&) = delete;
    instance& operator=(const instance&) = delete;
    virtual ~instance() = default;

    static const class_info& static_class();
    virtual const class_info& get_class() const { return static_class(); }
    template <class T>
    bool is() const { return get_class().is_a(T::static_class()); }
    template <class T>
    T* as() { return is<T>() ? static_cast<T*>(this) : nullptr; }

    // Events, in the frame's order. Each is a no-op unless the class overrides it.
    virtual void on_create() {}                // at once, inside the creating call
    virtual void on_begin_step() {}
    virtual void on_alarm(int n) {}            // alarm n reached 0
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_draw_begin() {}
    virtual void on_draw();                    // default: draws the sprite as it stands
    virtual void on_draw_end() {}
    virtual void on_gui_begin() {}
    virtual void on_gui() {}                   // overlay coordinates
    virtual void on_gui_end() {}
    virtual void on_animation_end() {}         // the animation wrapped past its last frame
    virtual void on_destroy() {}               // at once, inside instance_destroy
    virtual void on_cleanup() {}               // when the room ends for a non-persistent instance
    virtual void on_room_start() {}
    virtual void on_room_end() {}
    // Every field by name, for the dump, room files and the console.
    virtual void visit_fields(field_visitor& v);

    // Built-in fields.
    double x = 0, y = 0, xprevious = 0, yprevious = 0, xstart = 0, ystart = 0;
    double hspeed = 0, vspeed = 0, speed = 0, direction = 0, friction = 0, gravity = 0,
           gravity_direction = 270;
    int sprite_index = -1;
    double image_index = 0, image_speed = 1;
    double image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
    colour image_blend = 0xFFFFFF;
    int mask_index = -1;                       // -1: the sprite's own box
    int depth = 0;
    bool visible = true;
    bool persistent = false;
    bool solid = false;
    std::array<int, 12> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int layer = -1;                            // layer id in the current room

    std::int64_t id() const { return id_; }
    bool alive() const { return alive_; }
    int image_number() const;                  // frames of the current sprite, 0 without one
    rect bbox() const;                         // from the mask (or sprite) box, scale and angle
    rect bbox_at(double px, double py) const;
    double bbox_left() const { return bbox().left; }
    double bbox_right() const { return bbox().right; }
    double bbox_top() const { return bbox().top; }
    double bbox_bottom() const { return bbox().bottom; }
    // Sets hspeed/vspeed from speed and direction (degrees, counter-clockwise, y down).
    void motion_set(double dir, double spd);

private:
    friend class runtime;
    std::int64_t id_ = 0;
    bool alive_ = true;
    bool created_ = false;          // its creation handler has run
    std::uint64_t query_stamp_ = 0; // dedupes grid hits within one query
    int grid_slot_ = -1;            // position in the runtime's indexed list
};

// A checked reference to an instance: reading a dead one is a miss, never a dangling pointer.
template <class T>
struct handle : handle_base {
    handle() = default;
    handle(const T* p) { id = p ? p->id() : -1; }            // NOLINT: converts like a reference
    T* get() const;
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    bool operator==(const handle& o) const { return id == o.id; }
};

instance* find_by_id(std::int64_t id);   // live instances only

template <class T>
T* handle<T>::get() const {
    if (id < 0) return nullptr;
    instance* i = find_by_id(id);
    return i ? i->template as<T>() : nullptr;
}

// "A class or an instance": resolves to the first live instance of the class, or to the handle.
struct target {
    const class_info* cls = nullptr;
    handle<instance> one;
    static target of_class(const class_info& c) { target t; t.cls = &c; return t; }
    template <class T>
    static target of_class() { return of_class(T::static_class()); }
    static target of(const instance* i) { target t; t.one = i; return t; }
    bool none() const { return !cls && one.id < 0; }
    instance* resolve() const;
};

}  // namespace engine
