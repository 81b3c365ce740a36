/*
 * Runs the game frame by frame and room by room. frame() drives the phases in a fixed order over
 * one list of instances, which is kept in creation order and is shared with the lookup tables by
 * id, by class and by place. Handlers may create and destroy while a phase loops over that list,
 * so a destroyed instance is just marked dead, and end_of_frame() frees it once the loops are
 * over. Room changes asked for by handlers wait for the same point. Rooms come from the room
 * library, and enter_room() turns their plain data into layers and live instances.
 */
#include "engine/runtime.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/audio.hpp"
#include "engine/draw.hpp"
#include "engine/input.hpp"
#include "engine/particles.hpp"
#include "engine/platform.hpp"
#include "engine/sprites.hpp"
#include "engine/tiled.hpp"
#include "engine/window.hpp"

namespace engine {

namespace {
// Runtimes nest: a new one takes this over and hands it back to the one before when it is
// destroyed, so the last one made must be the first to go.
runtime* g_current = nullptr;
// Called in the order they were added, once for each visible layer while drawing is being
// recorded.
std::vector<void (*)(int)> g_layer_draw_hooks;
std::vector<void (*)()> g_frame_end_hooks;

// While this is null, messages go to stderr.
room_report_hook g_room_report = nullptr;

// Sets an instance's fields from a room file's per-instance properties, by name, and keeps
// what it could not set: a name the class lacks, or a value its field cannot take.
class property_setter final : public field_visitor {
public:
    // Holds a reference to the map and pointers to its keys, so the map must outlive the setter.
    explicit property_setter(const std::map<std::string, property_value>& p) : props_(p) {}
    // Called through visit_fields() for the fields of the instance. A field the map does not
    // mention keeps the value the constructor gave it.
    void field(std::string_view name, field_ref ref) override {
        auto it = props_.find(std::string(name));
        if (it == props_.end()) return;
        // Noted before the type is checked, so a mistyped property is not also reported as an
        // unknown name.
        matched_.push_back(&it->first);
        const property_value& pv = it->second;
        // Bool, integer and real properties all pass through one double, so they stand in for each
        // other: true sets a number field to 1, and 3 sets a bool field to true.
        double num = 0;
        bool is_num = true;
        if (auto* b = std::get_if<bool>(&pv)) num = *b ? 1 : 0;
        else if (auto* i = std::get_if<std::int64_t>(&pv)) num = static_cast<double>(*i);
        else if (auto* d = std::get_if<double>(&pv)) num = *d;
        else is_num = false;
        const std::string* str = std::get_if<std::string>(&pv);
        std::visit(
            [&](auto* p) {
                using P = std::remove_pointer_t<decltype(p)>;
                // Text fields take text alone; a number in the map is not turned into a string.
                if constexpr (std::is_same_v<P, std::string>) {
                    if (str) *p = *str;
                    else mistyped_.push_back({&it->first, "text"});
                } else if constexpr (std::is_same_v<P, handle_base>) {
                    if (is_num) p->id = static_cast<std::int64_t>(num);
                    else mistyped_.push_back({&it->first, "an object id"});
                } else if constexpr (std::is_same_v<P, bool>) {
                    if (is_num) *p = num != 0;
                    else mistyped_.push_back({&it->first, "true or false"});
                } else {
                    // The cast drops the fraction for an integer field: 2.7 is stored as 2.
                    if (is_num) *p = static_cast<P>(num);
                    else mistyped_.push_back({&it->first, "a number"});
                }
            },
            ref);
    }
    // Calls report(name, what) for each property not set: what the field takes, or null when
    // the class has no field of that name.
    template <class F>
    void unset(F&& report) const {
        // matched_ holds the addresses of the map's own keys, and map nodes do not move, so
        // comparing addresses is enough to tell names apart.
        for (const auto& [name, value] : props_)
            if (std::find(matched_.begin(), matched_.end(), &name) == matched_.end()) report(name, nullptr);
        for (const auto& [name, takes] : mistyped_) report(*name, takes);
    }

private:
    const std::map<std::string, property_value>& props_;
    std::vector<const std::string*> matched_;
    std::vector<std::pair<const std::string*, const char*>> mistyped_;
};

// %g keeps six significant digits and drops trailing zeros: 40.0 reads "40" and 12.50 reads
// "12.5".
std::string number_text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// "<file>: object 12 (wall at 40, 600)", or the room's name for one built in code.
std::string object_where(const room_data& room, const placed_object& o) {
    // A room built in code has no path and its objects have id 0, which gives "room cave: object
    // (wall at 40, 600)".
    std::string s = room.source.path.empty() ? "room " + room.name : room.source.path;
    s += ": object ";
    if (o.id > 0) s += std::to_string(o.id) + " (";
    else s += "(";
    return s + o.class_name + " at " + number_text(o.x) + ", " + number_text(o.y) + ")";
}
}  // namespace

// Gives back the old hook so that a caller can restore it later; passing null returns to stderr.
room_report_hook set_room_report_hook(room_report_hook hook) {
    room_report_hook old = g_room_report;
    g_room_report = hook;
    return old;
}

void room_report(const std::string& message) {
    if (g_room_report) g_room_report(message);
    else std::fprintf(stderr, "redcape: %s\n", message.c_str());
}

void add_layer_draw_hook(void (*hook)(int layer_id)) { g_layer_draw_hooks.push_back(hook); }
void add_frame_end_hook(void (*hook)()) { g_frame_end_hooks.push_back(hook); }

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// phase added without a name. The names show up in where().
const char* phase_name(frame_phase p) {
    switch (p) {
        case frame_phase::idle: return "idle";
        case frame_phase::begin_step: return "begin step";
        case frame_phase::alarms: return "alarms";
        case frame_phase::step: return "step";
        case frame_phase::motion: return "motion";
        case frame_phase::collisions: return "collisions";
        case frame_phase::end_step: return "end step";
        case frame_phase::draw: return "draw";
        case frame_phase::gui: return "gui";
        case frame_phase::animation: return "animation";
        case frame_phase::end_of_frame: return "end of frame";
        case frame_phase::room_change: return "room change";
    }
    return "?";
}

// ---- room library ---------------------------------------------------------------------

room_library& rooms() {
    // Built on the first call, so it can be used while other static objects are still being set
    // up.
    static room_library lib;
    return lib;
}

// A room with a known id takes that room's slot; failing that, one with a known name does;
// otherwise it is appended. The two maps hold positions in rooms_, not pointers, so they stay
// right as it grows.
void room_library::add(room_data room) {
    auto it_id = by_id_.find(room.id);
    auto it_name = by_name_.find(room.name);
    std::size_t slot;
    if (it_id != by_id_.end()) slot = it_id->second;
    else if (it_name != by_name_.end()) slot = it_name->second;
    else {
        slot = rooms_.size();
        rooms_.emplace_back();
    }
    // Drop the old keys of the slot before writing the new ones.
    if (slot < rooms_.size() && !rooms_[slot].name.empty()) {
        // Without this, a room renamed from "cave" to "tower" under the same id would still be
        // found as "cave". A slot just appended has an empty name and no keys to drop.
        by_id_.erase(rooms_[slot].id);
        by_name_.erase(rooms_[slot].name);
    }
    // The argument is moved from here, so the new keys are read back from the slot.
    rooms_[slot] = std::move(room);
    by_id_[rooms_[slot].id] = slot;
    by_name_[rooms_[slot].name] = slot;
}

// The pointer leads into the library's own storage, which add() can overwrite and clear() empties.
// start_room() and change_room() therefore copy the room before entering it.
const room_data* room_library::by_id(int id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : &rooms_[it->second];
}
const room_data* room_library::by_name(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : &rooms_[it->second];
}
// An unknown name gives -1, which room_goto() takes as no request at all.
int room_library::id_of(std::string_view name) const {
    const room_data* r = by_name(name);
    return r ? r->id : -1;
}
std::string room_library::name_of(int id) const {
    const room_data* r = by_id(id);
    return r ? r->name : std::string();
}
void room_library::clear() {
    rooms_.clear();
    by_id_.clear();
    by_name_.clear();
}

// Fails only when the folder is missing or cannot be read, and then leaves `refused` untouched.
// Broken rooms are reported and counted but still give true, as does a folder without any rooms.
bool room_library::load_folder(const std::string& folder, std::string& error, int* refused) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder + ": not a folder of rooms";
        return false;
    }
    std::vector<std::filesystem::path> files;
    // increment(ec) reports a read error through ec where ++ would throw; the loop then ends and
    // the test below turns it into a failure. Subfolders are not entered, and the extension must
    // match in case.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".tmj") files.push_back(it->path());
    if (ec) {
        error = folder + ": the folder cannot be read (" + ec.message() + ")";
        return false;
    }
    // Directory order is unspecified. Sorting fixes which of two files claiming one id is loaded
    // and which is refused, whatever the machine.
    std::sort(files.begin(), files.end());
    int bad = 0;
    // One broken room must not keep the game from starting: the rest of the world still plays,
    // and travel to a room that is not there stays where it is.
    auto refuse = [&](const std::string& what) {
        ++bad;
        room_report(what + "; the room is not loaded");
    };
    for (const auto& f : files) {
        room_data r;
        std::string why;
        if (!load_tiled_room_file(f, r, why)) {
            refuse(why);
            continue;
        }
        // room_data starts with id -1, so a map that sets no id ends here. The runtime also reads
        // a negative id as "no room", so such a room could not be travelled to.
        if (r.id < 0) {
            refuse(f.string() + ": the map's room_id is missing or negative");
            continue;
        }
        // Only a different name under the same id is refused. With cave loaded as 3, a tower with
        // 3 is turned away, while another cave with 3 goes on to add() and replaces the first.
        if (by_id(r.id) && by_id(r.id)->name != r.name) {
            refuse(f.string() + ": room_id " + std::to_string(r.id) + " is already used by " + by_id(r.id)->name);
            continue;
        }
        add(std::move(r));
    }
    if (refused) *refused = bad;
    return true;
}

// ---- the static index -----------------------------------------------------------------

// Static terrain sits in a grid of cells; an indexed instance seen to move leaves the grid for
// a short list that every query scans, since a moving platform would go stale in its cells.
struct runtime::grid {
    static constexpr double cell = 64;
    static constexpr double outside_ring = 64;   // cells kept apart beyond each room edge
    // A pending entry waits in `unsorted`, a gridded one is in cells and not in `unsorted`, and a
    // mobile one is back in `unsorted`. Entries go through these in order, except that reset()
    // returns gridded ones to pending.
    enum class where : std::uint8_t { pending, gridded, mobile };
    struct entry {
        instance* inst = nullptr;
        where at = where::pending;
        // The placement values as they were when the entry was put in its cells; same() compares
        // the instance with them to notice a move.
        double x = 0, y = 0, xs = 0, ys = 0, ang = 0;
        int spr = 0, mask = 0;
        // The inclusive range of cells the entry occupies. cx1 below cx0 means none, and loops
        // over the range then do nothing.
        int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
    };
    // Entries are not erased, since each instance remembers its slot by number. A freed slot has a
    // null inst and is handed out again through free_slots.
    std::vector<entry> entries;
    std::vector<int> free_slots;
    // Cells inside the room live in a flat array; the rare ones outside it in a map.
    int cols = 0, rows = 0;
    // Row by row: cell (cx, cy) is at cy * cols + cx.
    std::vector<std::vector<instance*>> flat;
    std::unordered_map<std::int64_t, std::vector<instance*>> outside;
    // How many cells, inside and outside, hold at least one instance; candidates() uses it to pick
    // the cheaper walk.
    std::size_t populated = 0;
    std::vector<int> unsorted;   // slots pending or mobile

    // Column in the high 32 bits, row in the low 32. Going through uint32_t stops the sign of a
    // negative row from spreading over the column: (1, -1) becomes 0x00000001FFFFFFFF.
    static std::int64_t key(int cx, int cy) {
        return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
    }
    void reset(int room_w, int room_h) {
        // The extra column takes a box that touches the far edge: a width of 1024 gives 16 + 1 =
        // 17 columns, and x = 1024 falls in column 16. Beyond 4096 columns the cells go to
        // `outside`.
        cols = std::clamp(static_cast<int>(std::ceil(room_w / cell)) + 1, 1, 4096);
        rows = std::clamp(static_cast<int>(std::ceil(room_h / cell)) + 1, 1, 4096);
        flat.assign(static_cast<std::size_t>(cols) * rows, {});
        outside.clear();
        populated = 0;
        // The cells were just emptied, so entries that were in them must queue again; left as
        // gridded they would be in neither a cell nor `unsorted`. Mobile entries are still in
        // `unsorted` and stay as they are.
        for (entry& e : entries)
            if (e.inst && e.at == where::gridded) { e.at = where::pending; e.cx1 = e.cx0 - 1; unsorted_add(e); }
    }
    // The slot number comes from the entry's address, so `e` must be an element of `entries` and
    // not a copy.
    void unsorted_add(entry& e) { unsorted.push_back(static_cast<int>(&e - entries.data())); }
    // With `make` false a missing outside cell gives null, which lets queries look around without
    // filling the map with empty cells.
    std::vector<instance*>* cell_at(int cx, int cy, bool make) {
        if (cx >= 0 && cy >= 0 && cx < cols && cy < rows) return &flat[static_cast<std::size_t>(cy) * cols + cx];
        if (make) return &outside[key(cx, cy)];
        auto it = outside.find(key(cx, cy));
        return it == outside.end() ? nullptr : &it->second;
    }
    // Compares exactly, so the smallest change counts as a move.
    static bool same(const entry& e, const instance& i) {
        return e.x == i.x && e.y == i.y && e.xs == i.image_xscale && e.ys == i.image_yscale && e.ang == i.image_angle &&
               e.spr == i.sprite_index && e.mask == i.mask_index;
    }
    void snapshot(entry& e) {
        const instance& i = *e.inst;
        e.x = i.x; e.y = i.y; e.xs = i.image_xscale; e.ys = i.image_yscale; e.ang = i.image_angle;
        e.spr = i.sprite_index; e.mask = i.mask_index;
    }
    // Cells far outside the room fold into one ring of cells around it: a box however large
    // takes at most the room's cells and that ring, and queries fold the same way, so what
    // overlaps still shares a cell.
    static int fold(double px, int cells) {
        // Rounds down, so x = -1 falls in cell -1 and not in cell 0. Clamping before the cast
        // keeps huge coordinates within int: with 17 columns, x = 100000 would be cell 1562 and
        // becomes 17 + 64 = 81.
        return static_cast<int>(std::clamp(std::floor(px / cell), -outside_ring, cells + outside_ring));
    }
    int fold_x(double px) const { return fold(px, cols); }
    int fold_y(double px) const { return fold(px, rows); }
    // Both edges are included: a box from x = 60 to 130 goes into columns 0, 1 and 2. An empty box
    // takes no cell.
    void bucket(entry& e) {
        const rect b = e.inst->bbox();
        if (b.empty()) { e.cx1 = e.cx0 - 1; return; }
        e.cx0 = fold_x(b.left);
        e.cy0 = fold_y(b.top);
        e.cx1 = fold_x(b.right);
        e.cy1 = fold_y(b.bottom);
        for (int cx = e.cx0; cx <= e.cx1; ++cx)
            for (int cy = e.cy0; cy <= e.cy1; ++cy) {
                auto* c = cell_at(cx, cy, true);
                // Tested before the push, so a cell is counted once, when its first instance
                // arrives.
                if (c->empty()) ++populated;
                c->push_back(e.inst);
            }
    }
    // Walks the range stored by bucket(), not the present box: the instance has usually moved by
    // now and its new box would name the wrong cells.
    void unbucket(entry& e) {
        for (int cx = e.cx0; cx <= e.cx1; ++cx)
            for (int cy = e.cy0; cy <= e.cy1; ++cy) {
                auto* v = cell_at(cx, cy, false);
                if (!v) continue;
                v->erase(std::remove(v->begin(), v->end(), e.inst), v->end());
                if (v->empty()) --populated;
            }
        e.cx1 = e.cx0 - 1;
    }
};

// The instance's box is not read yet. The entry stays pending until the next refresh_index(), so
// changes made in on_create() to place or scale settle with it and do not make it mobile.
void runtime::index_add(instance& i) {
    int slot;
    if (!grid_->free_slots.empty()) {
        slot = grid_->free_slots.back();
        grid_->free_slots.pop_back();
    } else {
        slot = static_cast<int>(grid_->entries.size());
        grid_->entries.emplace_back();
    }
    grid::entry& e = grid_->entries[slot];
    e = grid::entry{};
    e.inst = &i;
    i.grid_slot_ = slot;
    grid_->unsorted.push_back(slot);
}

// Takes the entry out of the one place its state says it is in. An instance that was not indexed,
// or was removed already, has slot -1 and is left alone.
void runtime::index_remove(instance& i) {
    if (i.grid_slot_ < 0) return;
    grid::entry& e = grid_->entries[i.grid_slot_];
    if (e.at == grid::where::gridded) grid_->unbucket(e);
    else {
        auto& u = grid_->unsorted;
        u.erase(std::remove(u.begin(), u.end(), i.grid_slot_), u.end());
    }
    // Cleared after unbucket(), which needs the pointer to find the instance in its cells.
    e.inst = nullptr;
    grid_->free_slots.push_back(i.grid_slot_);
    i.grid_slot_ = -1;
}

// Must run after instances move and before queries that rely on the cells. A wall settles in its
// cells on the first run; if it later shifts from x = 100 to 104, the next run takes it out and
// lists it as mobile.
void runtime::refresh_index() {
    grid& g = *grid_;
    // Pending entries settle into cells; gridded ones that moved become mobile for good.
    std::vector<int> still;
    for (int slot : g.unsorted) {
        grid::entry& e = g.entries[slot];
        if (e.at == grid::where::pending) {
            // Snapshot and cells are taken from the same state, so an entry settled here passes
            // the same() test in the loop below.
            g.snapshot(e);
            g.bucket(e);
            e.at = grid::where::gridded;
        } else {
            still.push_back(slot);
        }
    }
    for (std::size_t s = 0; s < g.entries.size(); ++s) {
        grid::entry& e = g.entries[s];
        if (!e.inst || e.at != grid::where::gridded) continue;
        if (!grid::same(e, *e.inst)) {
            g.unbucket(e);
            e.at = grid::where::mobile;
            still.push_back(static_cast<int>(s));
        }
    }
    // Replaced only now, because the first loop was still reading the old list.
    g.unsorted = std::move(still);
}

// Fills `out` with the live instances of `cls` or its descendants whose box overlaps `r`, in
// creation order. Whatever `out` held is dropped, and `exclude` may be null.
void runtime::candidates(const class_info& cls, const rect& r, const instance* exclude, std::vector<instance*>& out) {
    out.clear();
    // An instance carrying this number has been looked at in this query. A new number for each
    // query saves clearing the marks.
    const std::uint64_t stamp = ++query_stamp_;
    grid& g = *grid_;
    auto consider = [&](instance* i) {
        // Cells only narrow the search; the present box decides, so an instance that shares a cell
        // without touching `r` is dropped here.
        if (i != exclude && i->alive_ && i->get_class().is_a(cls) && i->bbox().overlaps(r)) out.push_back(i);
    };
    const int cx0 = g.fold_x(r.left);
    const int cy0 = g.fold_y(r.top);
    const int cx1 = g.fold_x(r.right);
    const int cy1 = g.fold_y(r.bottom);
    // A query wider than the populated grid walks the entries instead of empty cells.
    const double cells_spanned = double(cx1 - cx0 + 1) * double(cy1 - cy0 + 1);
    // A query over 3 by 3 cells with 5 populated ones takes the first branch. It passes over
    // pending and mobile entries, as the scan of `unsorted` below covers them for both branches.
    if (cells_spanned > double(g.populated)) {
        for (grid::entry& e : g.entries)
            if (e.inst && e.at == grid::where::gridded) consider(e.inst);
    } else {
        // An instance is listed at most once per cell, so duplicates need checking only when
        // several cells are read.
        const bool one_cell = cx0 == cx1 && cy0 == cy1;
        for (int cx = cx0; cx <= cx1; ++cx)
            for (int cy = cy0; cy <= cy1; ++cy) {
                const auto* c = g.cell_at(cx, cy, false);
                if (!c) continue;
                for (instance* i : *c) {
                    if (!one_cell) {
                        if (i->query_stamp_ == stamp) continue;
                        i->query_stamp_ = stamp;
                    }
                    consider(i);
                }
            }
    }
    for (int slot : g.unsorted)
        if (instance* i = g.entries[slot].inst) consider(i);
    // Cell order depends on the layout of the grid; sorting by id makes handlers meet the
    // instances in the same order on each run of a replay.
    if (out.size() > 1)
        std::sort(out.begin(), out.end(), [](const instance* a, const instance* b) { return a->id_ < b->id_; });
}

// Hands out reusable lists like a stack, so a query made inside another gets its own. The list
// still holds its old content, so the caller clears it, and each acquire must be matched by a
// scratch_release().
std::vector<instance*>& runtime::scratch_acquire() {
    if (scratch_depth_ == scratch_.size()) scratch_.emplace_back();
    return scratch_[scratch_depth_++];
}

// ---- runtime --------------------------------------------------------------------------

runtime::runtime() : grid_(std::make_unique<grid>()) {
    // by_class_ and subtree_held_ are indexed by class id, so the registry is finalised before
    // they are sized.
    class_registry::get().finalise();
    by_class_.resize(class_registry::get().all().size());
    subtree_held_.resize(by_class_.size());
    previous_current_ = g_current;
    g_current = this;
}

runtime::~runtime() {
    // Instances go without events: the process or test is ending.
    for (auto& i : instances_) i->alive_ = false;
    if (g_current == this) g_current = previous_current_;
}

runtime* runtime::current() { return g_current; }

// A destroyed instance is no longer found, even before its memory is freed, because destroy()
// removes the id at once.
instance* runtime::find_by_id(std::int64_t id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

// Returns null for a class that cannot be made. The instance is entered in all tables before
// on_create() runs, so the handler can be found by others or destroy itself; in that case the
// pointer returned is to a dead instance, readable until compact().
instance* runtime::create(const class_info& cls, double px, double py, int layer_id) {
    if (!cls.make) return nullptr;
    // Covers a class that was registered after this runtime sized its tables.
    if (cls.id < 0 || static_cast<std::size_t>(cls.id) >= by_class_.size()) {
        class_registry::get().finalise();
        by_class_.resize(class_registry::get().all().size());
        subtree_held_.resize(by_class_.size());
    }
    std::unique_ptr<instance> owned(cls.make());
    instance* i = owned.get();
    i->id_ = next_id_++;
    // The previous position starts equal to the position, so a new instance does not seem to have
    // moved.
    i->x = i->xstart = i->xprevious = px;
    i->y = i->ystart = i->yprevious = py;
    i->layer = layer_id;
    i->depth = layer_depth(layer_id);
    instances_.push_back(std::move(owned));
    by_class_[cls.id].push_back(i);
    held_in_subtrees(cls, 1);
    by_id_[i->id_] = i;
    ++live_count_;
    if (cls.indexed) index_add(*i);
    i->created_ = true;
    i->on_create();
    return i;
}

// Only marks the instance dead and takes it out of the id table, the count and the index. The
// object and its place in the class list stay until compact(), so pointers held by a running loop
// can still be read.
void runtime::destroy(instance& i, bool run_event) {
    // alive_ is cleared before the event runs, so a handler that destroys its own instance again
    // stops here and on_destroy() does not repeat.
    if (!i.alive_) return;
    i.alive_ = false;
    any_dead_ = true;
    by_id_.erase(i.id_);
    --live_count_;
    if (i.get_class().indexed) index_remove(i);
    if (run_event) i.on_destroy();
}

// Counts an instance for its class and all ancestors: making one spike derived from wall adds 1 to
// both. Dead instances stay counted until compact(), which passes a negative change.
void runtime::held_in_subtrees(const class_info& cls, int change) {
    for (const class_info* c = &cls; c; c = c->parent)
        if (c->id >= 0 && static_cast<std::size_t>(c->id) < subtree_held_.size()) subtree_held_[c->id] += change;
}

// Frees the dead, so it must not run while a phase is looping over instances. The class lists are
// cleaned before instances_, because testing alive_ needs the objects to exist still.
void runtime::compact() {
    if (!any_dead_) return;
    for (auto& list : by_class_) {
        const auto gone = std::remove_if(list.begin(), list.end(), [](instance* i) { return !i->alive_; });
        if (gone == list.end()) continue;
        // All pointers in one list are of the same class, so the one at `gone` names the right
        // class whichever instance it is.
        held_in_subtrees((*gone)->get_class(), -static_cast<int>(list.end() - gone));
        list.erase(gone, list.end());
    }
    // remove_if keeps the order of the rest, so instances_ remains in creation order.
    instances_.erase(std::remove_if(instances_.begin(), instances_.end(), [](const std::unique_ptr<instance>& i) { return !i->alive_; }),
                     instances_.end());
    any_dead_ = false;
}

// ---- layers ---------------------------------------------------------------------------

int runtime::layer_get_id(std::string_view name) const {
    // Names need not be unique; the first layer with the name wins here, while the two setters
    // below change all that match.
    for (const layer_state& l : layers_)
        if (l.name == name) return l.id;
    return -1;
}
int runtime::layer_create(int depth, std::string_view name) {
    layer_state l;
    // The counter is not set back when a room is entered, so an id kept from the old room does not
    // match a layer of the new one.
    l.id = next_layer_id_++;
    l.name = std::string(name);
    l.depth = depth;
    layers_.push_back(std::move(l));
    return layers_.back().id;
}
int runtime::layer_for(std::string_view name) {
    // An unknown name makes a new layer at depth 0, so a misspelled one gives an extra layer and
    // not an error.
    const int id = layer_get_id(name);
    return id >= 0 ? id : layer_create(0, name);
}
// The pointer leads into layers_, which layer_create() and enter_room() change, so look the layer
// up again by id after either.
const layer_state* runtime::layer_get(int id) const {
    for (const layer_state& l : layers_)
        if (l.id == id) return &l;
    return nullptr;
}
layer_state* runtime::layer_get(int id) {
    for (layer_state& l : layers_)
        if (l.id == id) return &l;
    return nullptr;
}
bool runtime::layer_set_visible(std::string_view name, bool vis) {
    bool any = false;
    for (layer_state& l : layers_)
        if (l.name == name) { l.visible = vis; any = true; }
    return any;
}
bool runtime::layer_set_distant(std::string_view name, bool distant) {
    bool any = false;
    for (layer_state& l : layers_)
        if (l.name == name) { l.distant = distant; any = true; }
    return any;
}
int runtime::layer_depth(int id) const {
    const layer_state* l = layer_get(id);
    return l ? l->depth : 0;
}

// ---- rooms ----------------------------------------------------------------------------

void runtime::room_goto(int id) {
    // Only recorded: the rest of the frame still runs in the old room. The last request of a frame
    // wins, and going to a room cancels a restart, as a restart cancels this.
    pending_room_ = id;
    pending_restart_ = false;
}
void runtime::room_restart() {
    pending_room_ = -1;
    pending_restart_ = true;
}

// Switches at once, unlike room_goto(), so call it between frames: enter_room() frees instances
// that a running phase would still be walking. Returns false and changes nothing when the id is
// unknown.
bool runtime::start_room(int id) {
    const room_data* r = rooms().by_id(id);
    if (!r) return false;
    const room_data copy = *r;
    start_room(copy);
    return true;
}

void runtime::start_room(const room_data& room) {
    // A request left over from the old room would otherwise pull the game out of the new one at
    // the end of its first frame.
    if (room_id_ >= 0 || !instances_.empty()) {
        // Leaving the current room first, as a room change would.
        pending_room_ = -1;
        pending_restart_ = false;
    }
    enter_room(room);
}

void runtime::change_room() {
    const room_data* target = nullptr;
    room_data copy;
    if (pending_restart_) {
        target = rooms().by_id(room_id_);
        if (!target) {
            // A room built in code and never added to the library restarts from what it was.
            pending_restart_ = false;
            return;
        }
    } else {
        target = rooms().by_id(pending_room_);
    }
    // Requests are cleared before enter_room(), not after, so one made by a handler during entry
    // survives until the next end_of_frame(). The id is kept for the message.
    const int asked = pending_room_;
    pending_room_ = -1;
    pending_restart_ = false;
    if (!target) {
        // An unknown room: stay where we are, and say so, since the move was asked for.
        room_report("room " + std::to_string(asked) + " is not in the room library; staying in room " +
                    std::to_string(room_id_));
        return;
    }
    copy = *target;
    enter_room(copy);
}

// The order matters: room end and cleanup run while the old layers still exist, then all placed
// instances are made, and only then do on_create() and on_room_start() run. A handler can
// therefore find the other placed instances whatever their order in the map.
void runtime::enter_room(const room_data& room) {
    phase_ = frame_phase::room_change;
    // The old room ends: every instance hears it, the non-persistent ones are cleaned up.
    if (room_id_ >= 0 || !instances_.empty()) {
        // The count is fixed first, so instances made by a room-end handler do not get that event
        // themselves.
        const std::size_t n = instances_.size();
        for (std::size_t k = 0; k < n; ++k) {
            instance* i = instances_[k].get();
            if (!i->alive_) continue;
            phase_instance_ = i;
            i->on_room_end();
        }
        // Here the size is read anew each time, so instances made during room end or cleanup are
        // cleaned up as well.
        for (std::size_t k = 0; k < instances_.size(); ++k) {
            instance* i = instances_[k].get();
            if (!i->alive_ || i->persistent) continue;
            phase_instance_ = i;
            i->on_cleanup();
            // Leaving a room does not count as being destroyed, so on_destroy() is not run.
            destroy(*i, false);
        }
        compact();
        particles_room_end();
    }
    // Persistent instances keep their layer by name.
    std::vector<std::pair<instance*, std::pair<std::string, int>>> kept;
    // Layer ids end with the old room, so name and depth are saved before layers_ is cleared.
    for (auto& i : instances_) {
        const layer_state* l = layer_get(i->layer);
        kept.push_back({i.get(), {l ? l->name : std::string("Instances"), l ? l->depth : i->depth}});
    }
    layers_.clear();
    room_id_ = room.id;
    room_name_ = room.name;
    room_width_ = room.width;
    room_height_ = room.height;
    room_speed_ = room.speed;
    grid_->reset(room_width_, room_height_);
    struct placed_ref { instance* inst; bool first; };
    std::vector<placed_ref> placed;
    for (const layer_data& ld : room.layers) {
        const int lid = layer_create(ld.depth, ld.name);
        layer_state* ls = layer_get(lid);
        ls->kind = ld.kind;
        ls->visible = ld.visible;
        ls->tiles = ld.tiles;
        if (ld.kind != layer_kind::instances) continue;
        for (const placed_object& o : ld.objects) {
            const class_info* cls = class_registry::get().find(o.class_name);
            if (!cls || !cls->make) {
                room_report(object_where(room, o) + ": the game has no object class '" + o.class_name +
                            "'; the object is left out");
                continue;
            }
            // Not done through create(), which would run on_create() before the later objects of
            // the map exist.
            std::unique_ptr<instance> owned(cls->make());
            instance* i = owned.get();
            i->id_ = next_id_++;
            i->layer = lid;
            i->depth = ld.depth;
            const sprite_info* s = sprites().get(i->sprite_index);
            double px = o.x, py = o.y;
            if (s && o.width > 0 && o.height > 0) {
                // A sized map object covers the sprite's image: its corner is the image's corner.
                i->image_xscale = o.width / s->width;
                i->image_yscale = o.height / s->height;
                px += s->origin_x * i->image_xscale;
                py += s->origin_y * i->image_yscale;
            }
            // The map turns clockwise and image_angle the other way, so 90 in the map becomes -90.
            i->image_angle = -o.rotation;
            i->x = i->xstart = i->xprevious = px;
            i->y = i->ystart = i->yprevious = py;
            // Set before on_create() runs, so the handler already sees the map's values.
            if (!o.fields.empty()) {
                property_setter setter(o.fields);
                i->visit_fields(setter);
                setter.unset([&](const std::string& name, const char* takes) {
                    if (takes)
                        room_report(object_where(room, o) + ": field '" + name + "' takes " + takes +
                                    "; the room's value is ignored");
                    else
                        room_report(object_where(room, o) + ": class " + o.class_name + " has no field '" + name +
                                    "'; the value is ignored");
                });
            }
            instances_.push_back(std::move(owned));
            by_class_[cls->id].push_back(i);
            held_in_subtrees(*cls, 1);
            by_id_[i->id_] = i;
            ++live_count_;
            if (cls->indexed) index_add(*i);
            placed.push_back({i, cls->create_first});
        }
    }
    for (auto& [inst, where] : kept) {
        // Done after the room's own layers exist, so a persistent instance joins the one with its
        // old layer's name. If there is none, a layer with the old name and depth is made.
        int lid = layer_get_id(where.first);
        if (lid < 0) lid = layer_create(where.second, where.first);
        inst->layer = lid;
    }
    // The controller's creation runs before the other placed instances', each in room order.
    for (int pass = 0; pass < 2; ++pass)
        for (const placed_ref& p : placed) {
            // Pass 0 takes the create_first classes, pass 1 the rest. An earlier on_create() may
            // have destroyed an instance that is still waiting, hence the alive_ test.
            if (p.first != (pass == 0) || !p.inst->alive_ || p.inst->created_) continue;
            p.inst->created_ = true;
            phase_instance_ = p.inst;
            p.inst->on_create();
        }
    // Counted after the creation passes, so instances made by on_create() handlers get
    // on_room_start() too, as do the persistent ones.
    const std::size_t n = instances_.size();
    for (std::size_t k = 0; k < n; ++k) {
        instance* i = instances_[k].get();
        if (!i->alive_) continue;
        phase_instance_ = i;
        i->on_room_start();
    }
    phase_instance_ = nullptr;
    phase_ = frame_phase::idle;
}

// ---- the frame ------------------------------------------------------------------------

void runtime::run_phase(frame_phase p, void (*call)(instance&)) {
    phase_ = p;
    // An instance made by a handler waits for the next phase. Access is by index because creating
    // can move the vector's storage; the instance itself is held by pointer and does not move.
    const std::size_t n = instances_.size();
    for (std::size_t k = 0; k < n; ++k) {
        instance* i = instances_[k].get();
        if (!i->alive_) continue;
        phase_instance_ = i;
        call(*i);
    }
    phase_instance_ = nullptr;
}

void runtime::run_alarms() {
    phase_ = frame_phase::alarms;
    const std::size_t n = instances_.size();
    for (std::size_t k = 0; k < n; ++k) {
        instance* i = instances_[k].get();
        phase_instance_ = i;
        // alive_ is tested for each alarm, so a handler that destroys its instance silences the
        // remaining ones.
        for (int a = 0; a < 12 && i->alive_; ++a) {
            if (i->alarm[a] <= 0) continue;
            // An alarm set to 3 counts 2, 1, 0 and fires on the third run; 0 or less is idle. A
            // handler that sets a higher-numbered alarm to 1 sees it fire in this same run, since
            // the loop has yet to reach it.
            if (--i->alarm[a] == 0) {
                i->alarm[a] = -1;   // the handler may set it again
                i->on_alarm(a);
            }
        }
    }
    phase_instance_ = nullptr;
}

// Friction comes first, then gravity, then the move, so gravity already counts in this frame's
// step. No handlers run here, so the list cannot change under the loop.
void runtime::run_motion() {
    phase_ = frame_phase::motion;
    for (auto& owned : instances_) {
        instance& i = *owned;
        if (!i.alive_) continue;
        if (i.friction != 0 && i.speed != 0) {
            // Friction shortens the speed and stops at zero without reversing it: -3 with friction
            // 1 becomes -2, and 3 with friction 5 becomes 0.
            const double s = std::max(0.0, std::abs(i.speed) - i.friction);
            i.motion_set(i.direction, i.speed < 0 ? -s : s);
        }
        if (i.gravity != 0) {
            // Degrees run counterclockwise while y grows downwards, hence the minus on vspeed: at
            // 270 the sine is -1, so gravity adds to vspeed and the instance falls.
            const double a = i.gravity_direction * M_PI / 180.0;
            i.hspeed += i.gravity * std::cos(a);
            i.vspeed -= i.gravity * std::sin(a);
        }
        if (i.hspeed != 0 || i.vspeed != 0) {
            i.x += i.hspeed;
            i.y += i.vspeed;
        }
    }
}

namespace {
// The boxes of one target class, taken once at the start of the collision phase and bucketed,
// so a thousand receivers do not each walk every candidate and recompute its box.
struct box_buckets {
    static constexpr double cell = 128;
    std::vector<std::pair<instance*, rect>> boxes;
    std::unordered_map<std::int64_t, std::vector<int>> cells;
    // Holds, for each box, the last query that met it, so a box spread over several cells is
    // reported once.
    std::vector<std::uint32_t> seen;
    std::uint32_t stamp = 0;
    static std::int64_t key(int cx, int cy) {
        return (static_cast<std::int64_t>(cx) << 32) ^ static_cast<std::uint32_t>(cy);
    }
    // Call once, after `boxes` is filled; a second call would list each box twice. A box from x =
    // 100 to 300 goes into columns 0, 1 and 2.
    void build() {
        seen.assign(boxes.size(), 0);
        for (int k = 0; k < static_cast<int>(boxes.size()); ++k) {
            const rect& b = boxes[k].second;
            for (int cx = int(std::floor(b.left / cell)); cx <= int(std::floor(b.right / cell)); ++cx)
                for (int cy = int(std::floor(b.top / cell)); cy <= int(std::floor(b.bottom / cell)); ++cy)
                    cells[key(cx, cy)].push_back(k);
        }
    }
    template <class F>
    void query(const rect& r, F&& fn) {
        ++stamp;
        std::vector<int> hits;
        for (int cx = int(std::floor(r.left / cell)); cx <= int(std::floor(r.right / cell)); ++cx)
            for (int cy = int(std::floor(r.top / cell)); cy <= int(std::floor(r.bottom / cell)); ++cy) {
                auto it = cells.find(key(cx, cy));
                if (it == cells.end()) continue;
                for (int k : it->second) {
                    if (seen[k] == stamp) continue;
                    seen[k] = stamp;
                    if (boxes[k].second.overlaps(r)) hits.push_back(k);
                }
            }
        std::sort(hits.begin(), hits.end());   // creation order
        // Called after the search is complete, on boxes as they were when taken, so the instance
        // may have moved or died since.
        for (int k : hits) fn(boxes[k].first);
    }
};
}  // namespace

// Runs the rules of each ruled instance against what it overlaps. Only the rule of `self` is
// called for a pair; if the other one has a rule too, it runs on that instance's own turn.
void runtime::run_collisions() {
    phase_ = frame_phase::collisions;
    // Lives for one phase, so boxes are measured anew each frame. References to the elements of an
    // unordered_map survive its growth, so buckets_for() can return one.
    std::unordered_map<const class_info*, box_buckets> taken;
    auto buckets_for = [&](const class_info& cls) -> box_buckets& {
        // Boxes are taken when a target class is first needed; later receivers in the phase reuse
        // them.
        auto [it, fresh] = taken.try_emplace(&cls);
        if (fresh) {
            each(cls, [&](instance& i) {
                const rect b = i.bbox();
                if (!b.empty()) it->second.boxes.push_back({&i, b});
                return true;
            });
            it->second.build();
        }
        return it->second;
    };
    // Only the instances of classes with rules, in creation order: a room's hundreds of terrain
    // pieces have none, and are not walked every frame.
    if (!rule_classes_known_) {
        // Built once, at the first collision phase, so a class must have its rules by then.
        for (const class_info* c : class_registry::get().all())
            if (!c->rules.empty()) rule_class_ids_.push_back(c->id);
        rule_classes_known_ = true;
    }
    std::vector<instance*>& ruled = scratch_acquire();
    ruled.clear();
    int lists = 0;
    for (int cid : rule_class_ids_)
        if (cid >= 0 && static_cast<std::size_t>(cid) < by_class_.size() && !by_class_[cid].empty()) {
            ruled.insert(ruled.end(), by_class_[cid].begin(), by_class_[cid].end());
            ++lists;
        }
    // Each class list is already in creation order, so sorting is needed only when two or more
    // were joined.
    if (lists > 1)
        std::sort(ruled.begin(), ruled.end(), [](const instance* a, const instance* b) { return a->id_ < b->id_; });
    for (instance* self : ruled) {
        if (!self->alive_) continue;
        const class_info& cls = self->get_class();
        // Measured once, before any rule runs: a handler that moves `self` does not change what
        // the remaining targets are tested against.
        const rect box = self->bbox();
        if (box.empty()) continue;
        phase_instance_ = self;
        for (const class_info* root : cls.rule_roots) {
            if (!self->alive_) break;
            if (none_of_kind(*root)) continue;   // none of its kinds stands in the room
            // Gather first: handlers may create, move or destroy instances.
            std::vector<instance*> hits;
            // Indexed targets are found through the static grid, the rest through this phase's
            // buckets. The buckets may contain `self`, which the grid query leaves out by its
            // argument.
            if (root->indexed) {
                each_overlapping(*root, box, self, [&](instance& o) { hits.push_back(&o); return true; });
            } else {
                buckets_for(*root).query(box, [&](instance* o) {
                    if (o != self) hits.push_back(o);
                });
            }
            for (instance* other : hits) {
                // A rule run for an earlier hit may have destroyed either side. Both can still be
                // read, since freeing waits for the end of the frame.
                if (!self->alive_) break;
                if (!other->alive_) continue;
                // The rule for the most derived class of `other` that this class handles.
                for (const class_info* c = &other->get_class(); c; c = c->parent) {
                    // The walk starts at the class of `other` and stops at the first match, so one
                    // rule runs per hit. With rules for wall and for spike derived from it, a
                    // spike runs just the spike rule; with the wall rule alone, it runs that.
                    auto rule = std::find_if(cls.rules.begin(), cls.rules.end(),
                                             [&](const collision_rule& r) { return r.target == c; });
                    if (rule != cls.rules.end()) {
                        rule->call(*self, *other);
                        break;
                    }
                }
            }
        }
    }
    scratch_release();
    phase_instance_ = nullptr;
}

void runtime::run_draw() {
    // World and overlay passes walk instances by depth, deepest first, then creation order;
    // tile layers and layer hooks (particles) draw before the instances of their depth.
    struct item { int depth; int layer; instance* inst; };
    // Built once for all six passes, so an instance made by a draw handler is first drawn in the
    // next frame.
    std::vector<item> order;
    order.reserve(instances_.size() + layers_.size());
    for (const layer_state& l : layers_) order.push_back({l.depth, l.id, nullptr});
    for (auto& owned : instances_)
        if (owned->alive_ && owned->visible) order.push_back({owned->depth, -1, owned.get()});
    // Depth 100 is drawn before depth 0, and at equal depth layers come before instances. The ids
    // settle the remaining ties, as std::sort alone could swap equals from frame to frame.
    std::sort(order.begin(), order.end(), [](const item& a, const item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if ((a.inst == nullptr) != (b.inst == nullptr)) return a.inst == nullptr;
        return a.inst ? a.inst->id_ < b.inst->id_ : a.layer < b.layer;
    });
    // Layers take part only in the on_draw() pass, so tiles and particles are drawn once a frame.
    auto pass = [&](void (*call)(instance&), bool with_layers) {
        for (const item& it : order) {
            if (it.inst) {
                // Tested again, because an earlier handler may have destroyed or hidden the
                // instance since the list was made.
                if (!it.inst->alive_ || !it.inst->visible) continue;
                phase_instance_ = it.inst;
                const layer_state* l = layer_get(it.inst->layer);
                draw_set_depth(it.inst->depth, l && l->distant);
                call(*it.inst);
            } else if (with_layers && draw_recording()) {
                const layer_state* l = layer_get(it.layer);
                if (!l || !l->visible) continue;
                draw_set_depth(l->depth, l->distant);
                if (l->kind == layer_kind::tiles && !l->tiles.empty()) draw_tile_layer(l->id);
                particles_draw_layer(l->id);
                for (auto hook : g_layer_draw_hooks) hook(l->id);
            }
        }
        phase_instance_ = nullptr;
    };
    phase_ = frame_phase::draw;
    draw_set_default_target(application_surface);
    pass([](instance& i) { i.on_draw_begin(); }, false);
    pass([](instance& i) { i.on_draw(); }, true);
    pass([](instance& i) { i.on_draw_end(); }, false);
    // Placed after the world's commands and before those of the gui, so the gui ends up on top of
    // the finished world image.
    if (window().auto_present && draw_recording()) {
        draw_command c;
        c.what = draw_command::kind::present_application_surface;
        c.target = screen_target;
        frame_draws().commands.push_back(c);
    }
    phase_ = frame_phase::gui;
    draw_set_default_target(screen_target);
    draw_set_depth(0);
    pass([](instance& i) { i.on_gui_begin(); }, false);
    pass([](instance& i) { i.on_gui(); }, false);
    pass([](instance& i) { i.on_gui_end(); }, false);
}

void runtime::run_animation() {
    phase_ = frame_phase::animation;
    const std::size_t n = instances_.size();
    for (std::size_t k = 0; k < n; ++k) {
        instance* i = instances_[k].get();
        if (!i->alive_) continue;
        const sprite_info* s = sprites().get(i->sprite_index);
        // A sprite without frames would make the wrap below divide by zero.
        if (!s || s->frames <= 0) continue;
        const double step = i->image_speed * s->speed;
        if (step == 0) continue;
        i->image_index += step;
        const double frames = s->frames;
        bool wrapped = false;
        if (i->image_index >= frames) {
            // With 4 frames, 9.5 becomes 9.5 - 4 * 2 = 1.5. Running past the end twice in one step
            // still gives a single on_animation_end().
            i->image_index -= frames * std::floor(i->image_index / frames);
            wrapped = true;
        } else if (i->image_index < 0) {
            i->image_index += frames * std::ceil(-i->image_index / frames);
            // Playing backwards, -0.5 with 4 frames becomes 3.5. A tiny negative index can round
            // to exactly 4 in the sum, which is not a valid frame, so it is brought back to 0.
            if (i->image_index >= frames) i->image_index -= frames;
            wrapped = true;
        }
        if (wrapped) {
            phase_instance_ = i;
            i->on_animation_end();
        }
    }
    phase_instance_ = nullptr;
}

void runtime::end_of_frame() {
    phase_ = frame_phase::end_of_frame;
    // No phase is looping over the instances now, so freeing them and changing rooms cannot pull
    // the list from under a caller.
    compact();
    if (pending_room_ >= 0 || pending_restart_) change_room();
    phase_ = frame_phase::idle;
}

void runtime::frame() {
    input().begin_frame();
    if (platform_) platform_->poll(input(), window());
    if (script_) script_->feed(frame_count_, input());
    draw_begin_frame();
    for (auto& owned : instances_) {
        // Recorded before any event runs, so xprevious and yprevious hold the place where the
        // instance began this frame.
        owned->xprevious = owned->x;
        owned->yprevious = owned->y;
    }
    refresh_index();
    run_phase(frame_phase::begin_step, [](instance& i) { i.on_begin_step(); });
    run_alarms();
    run_phase(frame_phase::step, [](instance& i) { i.on_step(); });
    run_motion();
    // Step and motion may have moved indexed instances; without this second run the collision
    // phase would look for them in their old cells.
    refresh_index();
    run_collisions();
    run_phase(frame_phase::end_step, [](instance& i) { i.on_end_step(); });
    // Particles made in step or end step are drawn in the same frame.
    particles_step();
    run_draw();
    run_animation();
    // The frame's draw commands are complete here but not yet presented, so a hook can still read
    // them.
    for (auto hook : g_frame_end_hooks) hook();
    audio().advance_frame();
    // Without a platform the same frame runs with nothing shown or played.
    if (platform_) {
        platform_->present(frame_draws(), window());
        platform_->sync_audio(audio());
    }
    end_of_frame();
    // Counted last, so where() and the input script see one number throughout the frame.
    ++frame_count_;
}

// Gives for example "frame 120, room cave (3), phase step, instance wall #57". The instance part
// is left out between handlers, when phase_instance_ is null.
std::string runtime::where() const {
    std::ostringstream s;
    s << "frame " << frame_count_ << ", room " << room_name_ << " (" << room_id_ << "), phase " << phase_name(phase_);
    if (phase_instance_) s << ", instance " << phase_instance_->get_class().name << " #" << phase_instance_->id();
    return s.str();
}

// ---- free functions -------------------------------------------------------------------

void instance_destroy(instance& i) { rt().destroy(i); }
void room_goto(int id) { rt().room_goto(id); }
void room_restart() { rt().room_restart(); }
int room_get() { return rt().room(); }
instance* instance_create_layer(double px, double py, std::string_view layer, const class_info& cls) {
    return rt().create(cls, px, py, rt().layer_for(layer));
}
instance* instance_create_depth(double px, double py, int d, const class_info& cls) {
    runtime& r = rt();
    int lid = -1;
    // The first instance layer at this depth is reused and tile layers are passed over. With none
    // at depth 100, a layer named "Instances_depth_100" is made, and later calls can find it again
    // by that name.
    for (const layer_state& l : r.layers())
        if (l.depth == d && l.kind == layer_kind::instances) { lid = l.id; break; }
    if (lid < 0) lid = r.layer_create(d, "Instances_depth_" + std::to_string(d));
    return r.create(cls, px, py, lid);
}
bool layer_set_visible(std::string_view name, bool vis) { return rt().layer_set_visible(name, vis); }
bool layer_set_distant(std::string_view name, bool distant) { return rt().layer_set_distant(name, distant); }
int layer_get_id(std::string_view name) { return rt().layer_get_id(name); }

}  // namespace engine
