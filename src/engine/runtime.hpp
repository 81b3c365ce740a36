#pragma once
// The runtime: live instances, the current room and its layers, and the frame.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/instance.hpp"
#include "engine/room_data.hpp"

namespace engine {

class platform;
class draw_list;
struct input_script;

// The frame's phases, in order; the runtime records which one runs for crash reports.
enum class frame_phase {
    idle, begin_step, alarms, step, motion, collisions, end_step, draw, gui, animation, end_of_frame,
    room_change
};
const char* phase_name(frame_phase p);

struct layer_state {
    int id = -1;
    std::string name;
    layer_kind kind = layer_kind::instances;
    int depth = 0;
    bool visible = true;
    // A backdrop far behind the play: a perspective view draws it at z = its depth. Every other
    // layer lies in the play plane (z = 0), so what collides is drawn where it collides.
    bool distant = false;
    std::vector<tile_cell> tiles;
};

// Faults in room files: a file refused, an object of a class the game does not know, a field
// its class does not have or cannot take. Each is one line naming the file and the object; they
// go to standard error unless a hook takes them (tests collect them). Returns the hook it
// replaces; null restores standard error.
using room_report_hook = void (*)(const std::string& message);
room_report_hook set_room_report_hook(room_report_hook hook);
void room_report(const std::string& message);

// The rooms the game knows, by number and by name.
class room_library {
public:
    void add(room_data room);                 // replaces one with the same id or name
    const room_data* by_id(int id) const;
    const room_data* by_name(std::string_view name) const;
    int id_of(std::string_view name) const;   // -1 when unknown
    std::string name_of(int id) const;        // "" when unknown
    // Loads every *.tmj of a folder. A bad file, one without a `room_id`, or one whose number
    // another file has is refused through room_report and the rest load; false (with `error`)
    // only when the folder cannot be read. Returns the count refused through `refused`.
    bool load_folder(const std::string& folder, std::string& error, int* refused = nullptr);
    const std::vector<room_data>& all() const { return rooms_; }
    void clear();

private:
    std::vector<room_data> rooms_;
    std::unordered_map<int, std::size_t> by_id_;
    std::unordered_map<std::string, std::size_t> by_name_;
};
room_library& rooms();

class runtime {
public:
    runtime();
    ~runtime();
    runtime(const runtime&) = delete;
    runtime& operator=(const runtime&) = delete;

    // The process-wide runtime the game's free functions act on (the newest one made).
    static runtime* current();

    void set_platform(platform* p) { platform_ = p; }
    platform* get_platform() const { return platform_; }
    // Scripted input fed at the start of each frame (after the platform's own events).
    void set_input_script(input_script* s) { script_ = s; }

    // Enters a room at once (start of a run, tests). Later changes go through room_goto.
    void start_room(const room_data& room);
    bool start_room(int id);
    // Room changes happen at the end of the frame; going to the current room restarts it.
    void room_goto(int id);
    void room_restart();
    int room() const { return room_id_; }
    const std::string& room_name() const { return room_name_; }
    int room_width() const { return room_width_; }
    int room_height() const { return room_height_; }
    int room_speed() const { return room_speed_; }
    bool room_change_pending() const { return pending_room_ >= 0 || pending_restart_; }

    // One whole frame, in the order of the frame contract.
    void frame();
    std::int64_t frame_count() const { return frame_count_; }

    // Instances.
    instance* create(const class_info& cls, double x, double y, int layer_id);
    template <class T>
    T* create(double x, double y, int layer_id) {
        return static_cast<T*>(create(T::static_class(), x, y, layer_id));
    }
    void destroy(instance& i, bool run_event = true);
    instance* find_by_id(std::int64_t id) const;
    const std::vector<instance*>& class_instances(int class_id) const { return by_class_[class_id]; }
    const std::vector<std::unique_ptr<instance>>& instances() const { return instances_; }
    std::size_t live_count() const { return live_count_; }

    // Layers of the current room.
    int layer_get_id(std::string_view name) const;            // -1 when missing
    int layer_create(int depth, std::string_view name);
    int layer_for(std::string_view name);                     // existing, else made at depth 0
    const layer_state* layer_get(int id) const;
    layer_state* layer_get(int id);
    bool layer_set_visible(std::string_view name, bool visible);
    bool layer_set_distant(std::string_view name, bool distant);   // false when no layer has the name
    int layer_depth(int id) const;
    const std::vector<layer_state>& layers() const { return layers_; }

    // Queries over a class and its descendants; visit() returns false to stop.
    template <class F>
    void each(const class_info& cls, F&& visit) const;
    // Calls visit(instance&) for every live instance of `cls` whose box overlaps `r`,
    // except `exclude`; the walk stops when visit returns false.
    template <class F>
    void each_overlapping(const class_info& cls, const rect& r, const instance* exclude, F&& visit);

    frame_phase phase() const { return phase_; }
    const instance* phase_instance() const { return phase_instance_; }

    // The per-frame debug record of what ran where (for crash reports).
    std::string where() const;

private:
    friend class instance;
    struct grid;
    void run_phase(frame_phase p, void (*call)(instance&));
    void run_alarms();
    void run_motion();
    void run_collisions();
    void run_draw();
    void run_animation();
    void end_of_frame();
    void change_room();
    void enter_room(const room_data& room);
    void compact();
    void index_add(instance& i);
    void index_remove(instance& i);
    void refresh_index();
    // Indexed instances of `cls` overlapping `r`, in creation order.
    void candidates(const class_info& cls, const rect& r, const instance* exclude, std::vector<instance*>& out);
    // Reusable buffers for nested queries (a query's visitor may query again).
    std::vector<instance*>& scratch_acquire();
    void scratch_release() { --scratch_depth_; }
    std::deque<std::vector<instance*>> scratch_;   // deque: growing keeps outer buffers in place
    std::size_t scratch_depth_ = 0;
    std::vector<int> rule_class_ids_;   // the classes with collision rules, found on first use
    bool rule_classes_known_ = false;

    platform* platform_ = nullptr;
    input_script* script_ = nullptr;
    std::vector<std::unique_ptr<instance>> instances_;    // creation order, dead until compaction
    std::vector<std::vector<instance*>> by_class_;        // per class id, creation order
    // Per class id, the entries of its subtree's lists: a query over a class none of whose
    // kinds stands in the room (the hero asks after dozens each frame) ends at once.
    std::vector<int> subtree_held_;
    void held_in_subtrees(const class_info& cls, int change);
    bool none_of_kind(const class_info& cls) const {
        return cls.id >= 0 && static_cast<std::size_t>(cls.id) < subtree_held_.size() && subtree_held_[cls.id] == 0;
    }
    std::unordered_map<std::int64_t, instance*> by_id_;   // live only
    std::size_t live_count_ = 0;
    bool any_dead_ = false;
    std::int64_t next_id_ = 100000;
    std::uint64_t query_stamp_ = 0;
    std::unique_ptr<grid> grid_;

    std::vector<layer_state> layers_;
    int next_layer_id_ = 1;
    int room_id_ = -1;
    std::string room_name_;
    int room_width_ = 0, room_height_ = 0, room_speed_ = 60;
    int pending_room_ = -1;
    bool pending_restart_ = false;
    std::int64_t frame_count_ = 0;

    frame_phase phase_ = frame_phase::idle;
    const instance* phase_instance_ = nullptr;
    runtime* previous_current_ = nullptr;
};

// Hooks: drawn at each visible layer's turn (particles), run after the animation phase.
void add_layer_draw_hook(void (*hook)(int layer_id));
void add_frame_end_hook(void (*hook)());

// Free functions in the engine's usual names, acting on runtime::current().
inline runtime& rt() { return *runtime::current(); }
void instance_destroy(instance& i);
void room_goto(int id);
void room_restart();
int room_get();
instance* instance_create_layer(double x, double y, std::string_view layer, const class_info& cls);
template <class T>
T* instance_create_layer(double x, double y, std::string_view layer) {
    return static_cast<T*>(instance_create_layer(x, y, layer, T::static_class()));
}
// On the creator's layer.
template <class T>
T* instance_create(const instance& creator, double x, double y) {
    return rt().create<T>(x, y, creator.layer);
}
instance* instance_create_depth(double x, double y, int depth, const class_info& cls);
template <class T>
T* instance_create_depth(double x, double y, int depth) {
    return static_cast<T*>(instance_create_depth(x, y, depth, T::static_class()));
}
bool layer_set_visible(std::string_view name, bool visible);
bool layer_set_distant(std::string_view name, bool distant);
int layer_get_id(std::string_view name);

}  // namespace engine

#include "engine/runtime_inl.hpp"
