// The frame contract: phase order, alarms, creation and destruction inside handlers,
// collision dispatch, room entry, rooms and persistence, animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/draw.hpp"
#include "engine/particles.hpp"
#include "engine/queries.hpp"
#include "engine/state_dump.hpp"
#include "engine/tiled.hpp"
#include "support/world.hpp"

namespace {

// Shared by all loggers and kept between tests, so a test clears it just before the part it wants
// to check.
std::vector<std::string> g_log;
constexpr int spr_box = 7001, spr_anim = 7002;

struct sprites_once {
    sprites_once() {
        test::add_box_sprite(spr_box, "test_box", 16, 16);
        test::add_box_sprite(spr_anim, "test_anim", 16, 16, 0, 0, 4, 0.5);
    }
};
// The local static registers the sprites on the first call and does nothing after that, so any
// test can call this, whatever order the tests run in.
void ensure_sprites() { static sprites_once once; }

// Writes "tag:event" from every handler, so a test can compare the order of a whole frame with a
// list. The tag is usually set after creation, which is why the create entry reads "a:create"
// unless the room supplied a tag.
class logger : public engine::instance {
public:
    REDCAPE_OBJECT(logger, engine::instance)
    std::string tag = "a";
    int alarm_fired_frame = -1;
    logger() { sprite_index = spr_box; }
    void on_create() override { g_log.push_back(tag + ":create"); }
    void on_begin_step() override { g_log.push_back(tag + ":begin"); }
    void on_alarm(int n) override { g_log.push_back(tag + ":alarm" + std::to_string(n)); }
    void on_step() override { g_log.push_back(tag + ":step"); }
    void on_end_step() override { g_log.push_back(tag + ":end"); }
    void on_draw_begin() override { g_log.push_back(tag + ":drawbegin"); }
    void on_draw() override { g_log.push_back(tag + ":draw"); }
    void on_draw_end() override { g_log.push_back(tag + ":drawend"); }
    void on_gui() override { g_log.push_back(tag + ":gui"); }
    void on_animation_end() override { g_log.push_back(tag + ":animend"); }
    void on_destroy() override { g_log.push_back(tag + ":destroy"); }
    void on_cleanup() override { g_log.push_back(tag + ":cleanup"); }
    void on_room_start() override { g_log.push_back(tag + ":roomstart"); }
    void on_room_end() override { g_log.push_back(tag + ":roomend"); }
    // Listing the field lets room data set tag by name.
    REDCAPE_FIELDS(tag)
};

TEST(frame_contract, phases_run_in_order_each_frame) {
    ensure_sprites();
    test::world w;
    w.enter(w.room());
    auto* a = w.make<logger>(0, 0);
    // An alarm of 1 runs out in the alarm phase of the very next frame, between begin step and
    // step.
    a->alarm[3] = 1;
    g_log.clear();
    w.step();
    // The box has a single frame, so its animation ends in every step and closes the list.
    const std::vector<std::string> want = {"a:begin", "a:alarm3", "a:step", "a:end", "a:drawbegin", "a:draw",
                                           "a:drawend", "a:gui", "a:animend"};
    EXPECT_EQ(g_log, want);
}

TEST(frame_contract, draw_goes_deepest_first_then_by_creation) {
    ensure_sprites();
    test::world w;
    w.enter(w.room());
    auto* front = w.make<logger>(0, 0);
    front->tag = "front";
    front->depth = -10;
    auto* back1 = w.make<logger>(0, 0);
    back1->tag = "back1";
    back1->depth = 100;
    auto* back2 = w.make<logger>(0, 0);
    back2->tag = "back2";
    back2->depth = 100;
    g_log.clear();
    w.step();
    std::vector<std::string> draws;
    // Matching the end of the string leaves out drawbegin and drawend.
    for (const auto& s : g_log)
        if (s.ends_with(":draw")) draws.push_back(s);
    // front was made first but has the smallest depth, so it comes last. The two at depth 100 keep
    // the order in which they were made.
    EXPECT_EQ(draws, (std::vector<std::string>{"back1:draw", "back2:draw", "front:draw"}));
}

// Draws its sprite as it stands.
class plain_box : public engine::instance {
public:
    REDCAPE_OBJECT(plain_box, engine::instance)
    plain_box() { sprite_index = spr_box; }
};

// Under a perspective view only a distant (backdrop) layer lies at its depth; every other layer
// is drawn in the play plane whatever its depth, and the order of drawing stays by depth.
TEST(frame_contract, only_a_distant_layer_is_drawn_at_its_depth) {
    ensure_sprites();
    test::world w;
    engine::room_data r = w.room();
    for (auto [name, depth] : {std::pair{"Backdrop", 300}, std::pair{"Walls", 100}}) {
        engine::layer_data l;
        l.name = name;
        l.depth = depth;
        r.layers.push_back(l);
    }
    w.enter(r);
    EXPECT_TRUE(engine::layer_set_distant("Backdrop", true));
    // An unknown layer name is answered with false and changes nothing.
    EXPECT_FALSE(engine::layer_set_distant("No_such_layer", true));
    const int sys = engine::part_system_create_layer("Backdrop");
    const int t = engine::part_type_create();
    engine::part_particles_create(sys, 10, 10, t, 1);
    w.make<plain_box>(0, 0, "Backdrop");
    w.make<plain_box>(0, 0, "Walls");
    w.step();
    std::vector<std::pair<int, int>> depth_and_z;
    for (const engine::draw_command& c : engine::frame_draws().commands)
        if (c.what == engine::draw_command::kind::sprite || c.what == engine::draw_command::kind::particles)
            depth_and_z.emplace_back(c.depth, c.z);
    // Each pair is the depth used for sorting and the z used for placing. The particles and the
    // box on Backdrop have 300 for both; the box on Walls sorts at 100 but lies at z 0.
    EXPECT_EQ(depth_and_z, (std::vector<std::pair<int, int>>{{300, 300}, {300, 300}, {100, 0}}));
}

// A frame that keeps no picture still runs every draw handler, for what it changes; what they
// draw, and the layers' particles, are dropped. Turned back on, the next frame draws as ever.
class counted_draw : public engine::instance {
public:
    REDCAPE_OBJECT(counted_draw, engine::instance)
    counted_draw() { sprite_index = spr_box; }
    int draws = 0;
    // Counts the call apart from what it draws, so the test can tell a handler that did not run
    // from a picture that was dropped.
    void on_draw() override {
        ++draws;
        engine::draw_self(*this);
    }
};

TEST(frame_contract, a_frame_that_keeps_no_picture_still_runs_the_draw_handlers) {
    ensure_sprites();
    test::world w;
    engine::room_data r = w.room();
    engine::layer_data l;
    l.name = "Walls";
    r.layers.push_back(l);
    w.enter(r);
    const int sys = engine::part_system_create_layer("Walls");
    engine::part_particles_create(sys, 10, 10, engine::part_type_create(), 1);
    counted_draw& d = *w.make<counted_draw>(0, 0, "Walls");
    // The setting is global, so it goes back on right after the one frame, before anything is
    // checked.
    engine::draw_set_recording(false);
    w.step();
    engine::draw_set_recording(true);
    EXPECT_EQ(d.draws, 1);
    EXPECT_TRUE(engine::frame_draws().commands.empty());
    w.step();
    EXPECT_EQ(d.draws, 2);
    // One sprite and one particles command: nothing drawn during the dropped frame is held back
    // and added later.
    EXPECT_EQ(engine::frame_draws().count(engine::draw_command::kind::sprite), 1u);
    EXPECT_EQ(engine::frame_draws().count(engine::draw_command::kind::particles), 1u);
}

// An alarm set to n in a step fires n frames after that frame, whatever else happens.
class alarm_setter : public engine::instance {
public:
    REDCAPE_OBJECT(alarm_setter, engine::instance)
    int set_to = 0;
    long set_frame = -1, fired_frame = -1;
    void on_step() override {
        // -1 means not set yet, so the alarm is set on the first step only and later steps do not
        // push it back.
        if (set_frame < 0) {
            set_frame = engine::rt().frame_count();
            alarm[0] = set_to;
        }
    }
    void on_alarm(int) override { fired_frame = engine::rt().frame_count(); }
};

TEST(frame_contract, alarm_fires_n_frames_after_the_frame_that_set_it) {
    for (int n : {1, 2, 5, 30}) {
        test::world w;
        w.enter(w.room());
        auto* a = w.make<alarm_setter>(0, 0);
        a->set_to = n;
        // The extra three steps would catch an alarm that fires late or a second time, since
        // another firing overwrites fired_frame.
        w.step(n + 3);
        EXPECT_EQ(a->fired_frame - a->set_frame, n) << "alarm " << n;
    }
    // Zero never fires.
    test::world w;
    w.enter(w.room());
    auto* a = w.make<alarm_setter>(0, 0);
    a->set_to = 0;
    w.step(5);
    EXPECT_EQ(a->fired_frame, -1);
}

// Creation and destruction inside handlers.
class spawner : public engine::instance {
public:
    REDCAPE_OBJECT(spawner, engine::instance)
    engine::handle<logger> child;
    bool destroy_self_in_step = false;
    int steps_after_destroy = 0;
    // Makes one child, as long as the handle finds it alive, and can also destroy itself halfway
    // through its own step.
    void on_step() override {
        if (!child) {
            // instance_create runs on_create before it returns, so the log entry still has the
            // default tag. Anything on_create needs cannot be passed by setting fields afterwards.
            auto* c = engine::instance_create<logger>(*this, x + 5, y);
            // The creation handler has run already; the creator sets fields afterwards.
            EXPECT_EQ(g_log.back(), "a:create");
            c->tag = "child";
            child = c;
        }
        if (destroy_self_in_step) {
            // Destruction only marks the instance here. Its memory stays valid until the handler
            // is done, so the member written below can still be used.
            engine::instance_destroy(*this);
            // The handler goes on; the instance is already invisible to queries.
            EXPECT_FALSE(engine::instance_exists<spawner>());
            ++steps_after_destroy;
        }
    }
};

TEST(frame_contract, instance_created_in_step_joins_from_the_next_phase) {
    ensure_sprites();
    test::world w;
    w.enter(w.room());
    w.make<spawner>(0, 0);
    g_log.clear();
    w.step();
    // The child was made during step: it has no step this frame, but end step and draw.
    std::vector<std::string> child;
    for (const auto& s : g_log)
        if (s.starts_with("child:")) child.push_back(s);
    // The child enters at end step and then takes part in the rest of the frame. A begin, alarm or
    // step entry would mean it had joined a phase too early.
    EXPECT_EQ(child, (std::vector<std::string>{"child:end", "child:drawbegin", "child:draw", "child:drawend", "child:gui", "child:animend"}));
}

TEST(frame_contract, destroyed_instance_finishes_its_handler_and_goes) {
    test::world w;
    w.enter(w.room());
    auto* s = w.make<spawner>(0, 0);
    s->destroy_self_in_step = true;
    // A handle is kept because the object is gone after the step and the plain pointer must not be
    // followed any more.
    engine::handle<spawner> h = s;
    w.step();
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(engine::instance_number<spawner>(), 0);
}

TEST(handles, dead_handle_is_a_checked_miss_and_target_resolves) {
    ensure_sprites();
    test::world w;
    w.enter(w.room());
    auto* a = w.make<logger>(0, 0);
    auto* b = w.make<logger>(0, 0);
    engine::handle<logger> ha = a;
    engine::handle<spawner> wrong_type;
    // The id belongs to a living logger, but the handle is typed for spawner. get checks the class
    // and returns null, where a plain cast would give a pointer of the wrong type.
    wrong_type.id = a->id();
    EXPECT_EQ(wrong_type.get(), nullptr);
    // A target by class looks up its instance at each resolve: first a, then b once a is
    // destroyed. A handle stays with its one instance and goes dead.
    engine::target by_class = engine::target::of_class<logger>();
    EXPECT_EQ(by_class.resolve(), a);
    engine::instance_destroy(*a);
    EXPECT_FALSE(ha);
    EXPECT_EQ(by_class.resolve(), b);
    EXPECT_EQ(engine::target::of(b).resolve(), b);
}

// A record declares the fields others read; the class over it adds the handlers.
struct foe_record : engine::instance {
    REDCAPE_RECORD(engine::instance)
    double my_health = 5;
    REDCAPE_FIELDS(my_health)
};
class foe : public foe_record {
public:
    // The parent named here is engine::instance, not the record, so the record adds no level to
    // the class tree. REDCAPE_RECORD_OF below makes queries on the record look for foe.
    REDCAPE_OBJECT(foe, engine::instance)
    void on_step() override { my_health -= 1; }
};
class foe_child : public foe {
public:
    REDCAPE_OBJECT(foe_child, foe)
};
REDCAPE_RECORD_OF(foe_record, foe)

struct field_names : engine::field_visitor {
    std::vector<std::string> names;
    void field(std::string_view name, engine::field_ref) override { names.emplace_back(name); }
};

TEST(records, typed_queries_on_a_record_find_its_class_and_descendants) {
    ensure_sprites();
    test::world w;
    w.enter(w.room());
    w.make<foe>(0, 0);
    w.make<foe_child>(0, 0);
    w.make<logger>(0, 0);
    w.step();
    EXPECT_EQ(engine::instance_number<foe_record>(), 2);
    // One step took 1 from the starting 5. foe_child gets there too, through the handler it
    // inherits.
    engine::for_each<foe_record>([](foe_record& f) { EXPECT_EQ(f.my_health, 4); });
    field_names v;
    // Index 1 is the foe_child, so this also shows that fields declared in the record are visited
    // two classes further down.
    engine::instance_find<foe_record>(1)->visit_fields(v);
    EXPECT_NE(std::find(v.names.begin(), v.names.end(), "my_health"), v.names.end());
    EXPECT_EQ(engine::class_registry::get().find("foe_child")->parent, &foe::static_class());
}

// Collision dispatch: the receiver's rule for the most derived class it handles, once.
class hit_base : public engine::instance {
public:
    REDCAPE_OBJECT(hit_base, engine::instance)
    hit_base() { sprite_index = spr_box; }
};
class hit_sword : public hit_base {
public:
    REDCAPE_OBJECT(hit_sword, hit_base)
};
class hit_sword_big : public hit_sword {
public:
    REDCAPE_OBJECT(hit_sword_big, hit_sword)
};
class target_parent : public engine::instance {
public:
    REDCAPE_OBJECT(target_parent, engine::instance)
    std::vector<std::string> got;
    target_parent() { sprite_index = spr_box; }
    // Names a handler per class of the other party. A hit_sword_big has no rule of its own and
    // goes to the nearest ancestor that has one, so by_sword runs and by_base does not.
    static void collisions(engine::collision_table<target_parent>& t) {
        t.on<hit_base>(&target_parent::by_base);
        t.on<hit_sword>(&target_parent::by_sword);
    }
    void by_base(hit_base&) { got.push_back("parent-base"); }
    void by_sword(hit_sword&) { got.push_back("parent-sword"); }
};
// Its table replaces the sword rule only; for a plain hit_base the rule of target_parent still
// applies.
class target_child : public target_parent {
public:
    REDCAPE_OBJECT(target_child, target_parent)
    static void collisions(engine::collision_table<target_child>& t) { t.on<hit_sword>(&target_child::by_sword2); }
    void by_sword2(hit_sword& h) {
        got.push_back("child-sword");
        engine::instance_destroy(h);   // a destroyed blow takes part in no further call
    }
};

TEST(collisions, most_derived_rule_wins_and_no_pair_is_handled_twice) {
    ensure_sprites();
    test::world w;
    w.enter(w.room());
    auto* p = w.make<target_parent>(0, 0);
    auto* c = w.make<target_child>(0, 0);
    w.make<hit_base>(4, 4);
    w.make<hit_sword_big>(4, 4);
    w.step();
    // The parent has to meet the sword before the child destroys it, or its list would lack
    // "parent-sword". Neither list has two entries for one blow.
    EXPECT_EQ(p->got, (std::vector<std::string>{"parent-base", "parent-sword"}));
    EXPECT_EQ(c->got, (std::vector<std::string>{"parent-base", "child-sword"}));
    // The sword was destroyed by the child; the next frame only the base remains.
    p->got.clear();
    c->got.clear();
    w.step();
    EXPECT_EQ(p->got, (std::vector<std::string>{"parent-base"}));
    EXPECT_EQ(c->got, (std::vector<std::string>{"parent-base"}));
}

TEST(collisions, every_frame_while_overlapping_and_not_when_apart) {
    ensure_sprites();
    test::world w;
    w.enter(w.room());
    auto* p = w.make<target_parent>(0, 0);
    // The target's box ends at 16 and this one begins at 15.5. Positions are not rounded, or the
    // contact would be lost.
    auto* h = w.make<hit_base>(15.5, 0);   // overlaps by half a pixel
    w.step(3);
    // One call per frame for as long as the overlap lasts, not just on first contact.
    EXPECT_EQ(p->got.size(), 3u);
    h->x = 16;   // touching edges do not overlap
    w.step();
    EXPECT_EQ(p->got.size(), 3u);
}

// A class over a record only (a test's stand-in for the class over it) is found by queries on
// the record but runs none of that class's rules, which would treat it as what it is not.
struct toucher_record : engine::instance {
    REDCAPE_RECORD(engine::instance)
    int touched = 0;
    REDCAPE_FIELDS(touched)
};
class toucher : public toucher_record {
public:
    REDCAPE_OBJECT(toucher, engine::instance)
    std::string name = "the real one";   // a member the record lacks, which its rule reads
    toucher() { sprite_index = spr_box; }
    static void collisions(engine::collision_table<toucher>& t) { t.on<hit_base>(&toucher::by_base); }
    // Adds the length of name, 12 letters and spaces. Run on an object made from the record alone,
    // it would read a member that is not there.
    void by_base(hit_base&) { touched += static_cast<int>(name.size()); }
};
REDCAPE_RECORD_OF(toucher_record, toucher)
class toucher_stand_in : public toucher_record {
public:
    // Derives from the record and not from toucher, so it has the touched field but not name.
    REDCAPE_OBJECT(toucher_stand_in, toucher_record)
    toucher_stand_in() { sprite_index = spr_box; }
};

TEST(collisions, a_class_over_a_record_runs_none_of_the_rules_of_the_class_over_it) {
    ensure_sprites();
    test::world w;
    w.enter(w.room());
    engine::handle<toucher> real = w.make<toucher>(0, 0);
    engine::handle<toucher_stand_in> stand_in = w.make<toucher_stand_in>(0, 0);
    w.make<hit_base>(4, 4);
    w.step();
    EXPECT_EQ(real->touched, 12);
    EXPECT_EQ(stand_in->touched, 0);
    EXPECT_EQ(engine::instance_number<toucher_record>(), 2);
}

// Two classes whose tables name each other: each needs the other's class info, so the tables
// are read when the registry is finalised, not while the classes register.
class mutual_b;
class mutual_a : public engine::instance {
public:
    REDCAPE_OBJECT(mutual_a, engine::instance)
    int touched = 0;
    mutual_a() { sprite_index = spr_box; }
    // Only declared here, because registering a rule for mutual_b needs that class to be complete.
    // The body follows after both classes.
    static void collisions(engine::collision_table<mutual_a>& t);
    void by_b(mutual_b&) { ++touched; }
};
class mutual_b : public engine::instance {
public:
    REDCAPE_OBJECT(mutual_b, engine::instance)
    int touched = 0;
    mutual_b() { sprite_index = spr_box; }
    static void collisions(engine::collision_table<mutual_b>& t) { t.on<mutual_a>(&mutual_b::by_a); }
    void by_a(mutual_a&) { ++touched; }
};
void mutual_a::collisions(engine::collision_table<mutual_a>& t) { t.on<mutual_b>(&mutual_a::by_b); }

TEST(collisions, tables_that_name_each_other_both_run) {
    ensure_sprites();
    test::world w;
    w.enter(w.room());
    auto* a = w.make<mutual_a>(0, 0);
    // The boxes overlap, and each side runs its own rule once: the pair is handled from both ends,
    // not once for the two.
    auto* b = w.make<mutual_b>(4, 4);
    w.step();
    EXPECT_EQ(a->touched, 1);
    EXPECT_EQ(b->touched, 1);
}

// Room entry: placed instances exist with their fields, the controller's creation runs
// first, then the others in room order, then room start.
class controller_like : public engine::instance {
public:
    REDCAPE_OBJECT(controller_like, engine::instance)
    static constexpr bool is_create_first_class = true;
    int seen_placed = -1;
    void on_create() override {
        g_log.push_back("controller:create");
        // Counts the loggers while its own creation runs. The instances placed in the room must
        // already exist then, though their on_create has not been called.
        seen_placed = engine::instance_number<logger>();
    }
};

TEST(rooms, entry_order_and_per_instance_fields) {
    ensure_sprites();
    test::world w;
    engine::room_data r = w.room(901, "entry_room");
    engine::placed_object a{"logger", 10, 20};
    // Room fields are applied before on_create, which is why the log below reads "first:create"
    // and not "a:create".
    a.fields["tag"] = std::string("first");
    engine::placed_object ctl{"controller_like", 0, 0};
    engine::placed_object b{"logger", 30, 40};
    b.fields["tag"] = std::string("second");
    b.fields["image_alpha"] = 0.5;
    // The controller stands between the two loggers on purpose: it is created first because of its
    // class flag and not because of its place in the list.
    r.layers[1].objects = {a, ctl, b};
    g_log.clear();
    w.enter(r);
    EXPECT_EQ(g_log, (std::vector<std::string>{"controller:create", "first:create", "second:create", "first:roomstart",
                                               "second:roomstart"}));
    EXPECT_EQ(engine::instance_find<controller_like>()->seen_placed, 2);
    auto* second = engine::instance_find<logger>(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->x, 30);
    EXPECT_EQ(second->image_alpha, 0.5);
}

// Global because the hook is a plain function with no object of its own to write to.
std::vector<std::string> g_reports;
void collect_report(const std::string& m) { g_reports.push_back(m); }

// Collects the room reports while it lives.
struct report_catcher {
    report_catcher() {
        g_reports.clear();
        old = engine::set_room_report_hook(&collect_report);
    }
    ~report_catcher() { engine::set_room_report_hook(old); }
    engine::room_report_hook old;
};

TEST(rooms, an_unknown_class_or_field_is_reported_with_its_file_object_and_name_and_left_out) {
    ensure_sprites();
    test::world w;
    report_catcher reports;
    engine::room_data r = w.room();
    r.source.path = "data/rooms/rm_faults.tmj";
    engine::placed_object unknown{"no_such_class", 64, 128};
    unknown.id = 7;
    engine::placed_object typo{"logger", 10, 20};
    typo.id = 8;
    // A misspelt name beside a correct one: the bad field is reported and skipped, and tag on the
    // same object is still set.
    typo.fields["tga"] = std::string("x");
    typo.fields["tag"] = std::string("kept");
    engine::placed_object mistyped{"logger", 30, 40};   // made in code: no id
    // Values of the wrong type are not converted; the fields keep what the constructor gave them,
    // so image_alpha stays 1.
    mistyped.fields["tag"] = std::int64_t{3};
    mistyped.fields["image_alpha"] = std::string("half");
    r.layers[0].objects = {unknown, typo, mistyped};
    w.enter(r);
    EXPECT_EQ(w.runtime.live_count(), 2u);
    EXPECT_EQ(engine::instance_find<logger>(0)->tag, "kept");
    EXPECT_EQ(engine::instance_find<logger>(1)->image_alpha, 1);
    // One report per fault. For the last object image_alpha comes before tag although tag was set
    // first, so the order is that of the names.
    EXPECT_EQ(g_reports, (std::vector<std::string>{
                             "data/rooms/rm_faults.tmj: object 7 (no_such_class at 64, 128): the game has no object "
                             "class 'no_such_class'; the object is left out",
                             "data/rooms/rm_faults.tmj: object 8 (logger at 10, 20): class logger has no field 'tga'; "
                             "the value is ignored",
                             "data/rooms/rm_faults.tmj: object (logger at 30, 40): field 'image_alpha' takes a number; "
                             "the room's value is ignored",
                             "data/rooms/rm_faults.tmj: object (logger at 30, 40): field 'tag' takes text; the room's "
                             "value is ignored",
                         }));
    // A room built in code is named by its name.
    g_reports.clear();
    r.source.path.clear();
    r.layers[0].objects = {unknown};
    w.enter(r);
    ASSERT_EQ(g_reports.size(), 1u);
    EXPECT_EQ(g_reports[0].rfind("room test_room: object 7 (no_such_class at 64, 128)", 0), 0u) << g_reports[0];
}

// A bad file in the rooms folder is refused with its name and the others still load.
TEST(rooms, a_folder_with_bad_files_loads_the_good_ones_and_names_the_bad) {
    test::world w;
    report_catcher reports;
    const auto dir = w.save_dir / "rooms";
    std::filesystem::create_directories(dir);
    engine::room_data good = w.room(950, "rm_good");
    engine::room_data twin = w.room(950, "rm_twin");
    engine::room_data nameless = w.room(951, "rm_no_id");
    // With an id of -1 the file is written without a usable room_id, which the loader must refuse.
    nameless.id = -1;
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the folder is loaded.
    auto write = [&](const char* file, const std::string& text) {
        std::ofstream(dir / file, std::ios::binary) << text;
    };
    // The letters a to e fix the order of the files. The good room comes before its twin and keeps
    // id 950, and the reports can be compared one by one with the list below.
    write("rm_a_good.tmj", engine::write_tiled_room(good));
    write("rm_b_broken.tmj", "{\"width\": 4, \"height\"");
    write("rm_c_twin.tmj", engine::write_tiled_room(twin));
    write("rm_d_no_id.tmj", engine::write_tiled_room(nameless));
    write("rm_e_sizeless.tmj", R"({"type": "map", "tilewidth": 32, "tileheight": 32, "layers": []})");
    engine::room_library lib;
    std::string error;
    // Starts at -1, so the check for 4 also proves that load_folder wrote to it.
    int refused = -1;
    // Bad files do not make the call fail; they are counted in refused and reported. It returns
    // false when the folder itself cannot be read, as at the end of the test.
    ASSERT_TRUE(lib.load_folder(dir.string(), error, &refused)) << error;
    EXPECT_EQ(refused, 4);
    ASSERT_EQ(lib.all().size(), 1u);
    EXPECT_EQ(lib.all()[0].name, "rm_good");
    ASSERT_EQ(g_reports.size(), 4u);
    const char* files[] = {"rm_b_broken.tmj", "rm_c_twin.tmj", "rm_d_no_id.tmj", "rm_e_sizeless.tmj"};
    const char* why[] = {"not valid JSON", "room_id 950 is already used by rm_good", "room_id is missing", "missing \"width\""};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(g_reports[k].find(files[k]), std::string::npos) << g_reports[k];
        EXPECT_NE(g_reports[k].find(why[k]), std::string::npos) << g_reports[k];
        EXPECT_NE(g_reports[k].find("the room is not loaded"), std::string::npos) << g_reports[k];
    }
    EXPECT_FALSE(lib.load_folder((dir / "missing").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

class keeper : public engine::instance {
public:
    REDCAPE_OBJECT(keeper, engine::instance)
    keeper() { persistent = true; }
};

TEST(rooms, change_at_end_of_frame_cleans_up_and_keeps_persistent) {
    ensure_sprites();
    test::world w;
    engine::rooms().add(w.room(910, "room_a"));
    engine::rooms().add(w.room(911, "room_b"));
    ASSERT_TRUE(w.runtime.start_room(910));
    auto* l = w.make<logger>(0, 0);
    // The logger does not outlive the room change, so it is followed through a handle and the
    // plain pointer is not used afterwards.
    engine::handle<logger> hl = l;
    engine::handle<keeper> hk = w.make<keeper>(0, 0, "Instances_Controllers");
    g_log.clear();
    // Only asks for the change. The running frame finishes in the old room, so handlers still to
    // come do not find their room gone.
    engine::room_goto(911);
    EXPECT_EQ(engine::room_get(), 910);   // not before the frame ends
    w.step();
    EXPECT_EQ(engine::room_get(), 911);
    EXPECT_FALSE(hl);
    ASSERT_TRUE(hk);
    // The persistent instance is put on the layer of the same name in the new room; the layer it
    // stood on went with the old one.
    EXPECT_EQ(w.runtime.layer_get(hk->layer)->name, "Instances_Controllers");
    // Clean-up, not destruction, when the room ends.
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "a:cleanup"), g_log.end());
    EXPECT_EQ(std::find(g_log.begin(), g_log.end(), "a:destroy"), g_log.end());
    // Going to the current room restarts it.
    engine::room_goto(911);
    w.step();
    EXPECT_EQ(engine::room_get(), 911);
    EXPECT_TRUE(hk);
}

// Animation: dyadic speeds add exactly, wrap fires the event, reverse and still work.
TEST(animation, advance_wrap_reverse_and_still) {
    ensure_sprites();
    test::world w;
    w.enter(w.room());
    auto* a = w.make<logger>(0, 0);
    a->sprite_index = spr_anim;   // 4 frames at speed 1/2
    g_log.clear();
    // Seven steps of 1/2 give 3.5. The eighth reaches 4, the number of frames, so the index
    // returns to 0 and the event fires once.
    w.step(7);
    EXPECT_EQ(a->image_index, 3.5);
    w.step();
    EXPECT_EQ(a->image_index, 0.0);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:animend"), 1);
    // image_speed multiplies the sprite's own speed. Half a frame back from 0 passes the start and
    // lands on 3.5, which counts as an end of the animation too.
    a->image_speed = -1;
    w.step();
    EXPECT_EQ(a->image_index, 3.5);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a:animend"), 2);
    a->image_speed = 0;
    w.step(3);
    EXPECT_EQ(a->image_index, 3.5);
    // Changing the sprite keeps the index.
    a->sprite_index = spr_box;
    EXPECT_EQ(a->image_index, 3.5);
}

}  // namespace

namespace {

// A walker that reads the keyboard and the generator, to check scripted input and replays.
class walker : public engine::instance {
public:
    REDCAPE_OBJECT(walker, engine::instance)
    int presses = 0;
    void on_step() override {
        if (engine::keyboard_check(engine::vk::right)) x += 2;
        if (engine::keyboard_check_pressed(engine::vk::space)) ++presses;
        // Takes one random number in every step whatever the keys do, so y records the course of
        // the generator and differs between seeds.
        y += engine::random_range(0, 1);
    }
    REDCAPE_FIELDS(presses)
};

TEST(scripted_input, reaches_step_on_its_frame) {
    test::world w;
    w.enter(w.room());
    auto* k = w.make<walker>(0, 0);
    w.hold(engine::vk::right, 2, 7);   // held on frames 2..6
    w.press(engine::vk::space, 4);
    w.release(engine::vk::space, 5);
    w.step(10);
    // Five frames held at 2 pixels each. Input fed a frame late or the end frame counted in would
    // change the sum.
    EXPECT_EQ(k->x, 10);
    EXPECT_EQ(k->presses, 1);
}

TEST(scripted_input, same_seed_and_script_replay_exactly) {
    auto run = [](std::uint64_t seed) {
        test::world w;
        // Seeded before the room is entered, so anything drawn while instances are created belongs
        // to the replay as well.
        engine::random_set_seed(seed);
        w.enter(w.room());
        w.make<walker>(0, 0);
        w.hold(engine::vk::right, 3, 40);
        w.step(60);
        // Compares a dump of the runtime's state instead of a few chosen fields, so a difference
        // elsewhere is noticed too.
        return engine::dump_state(w.runtime);
    };
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}

}  // namespace
