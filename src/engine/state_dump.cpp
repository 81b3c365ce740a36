/*
 * Turns a snapshot of the running game into indented JSON text. dump_state builds the tree section
 * by section and lets the global record and the live instances describe themselves through a
 * json_writer, which turns their field calls into JSON values. The global record comes from a
 * callback kept in this file; without one, "global" is an empty object.
 */
#include "engine/state_dump.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {
std::function<void(field_visitor&)> g_global;

// Builds JSON from a field walk; nested tables become objects and arrays.
class json_writer final : public field_visitor {
public:
    // The writer keeps a pointer to `root`, which must outlive it and must already be an object or
    // an array.
    explicit json_writer(nlohmann::json& root) { stack_.push_back(&root); }
    void field(std::string_view name, field_ref ref) override {
        // Starts as null, and stays so for a NaN or infinite number.
        nlohmann::json value;
        std::visit(
            [&](auto* p) {
                using P = std::remove_pointer_t<decltype(p)>;
                // A handle is written as the id it holds, not as the object it refers to.
                if constexpr (std::is_same_v<P, handle_base>) value = p->id;
                else if constexpr (std::is_same_v<P, double> || std::is_same_v<P, float>) {
                    // JSON has no NaN or infinity; they are written as null.
                    if (std::isfinite(*p)) value = *p;
                } else value = *p;
            },
            ref);
        put(name, std::move(value));
    }
    bool begin_object(std::string_view name) override {
        push(name, nlohmann::json::object());
        return true;
    }
    void end_object() override { stack_.pop_back(); }
    bool begin_array(std::string_view name, std::size_t) override {
        push(name, nlohmann::json::array());
        return true;
    }
    void end_array() override { stack_.pop_back(); }

private:
    // The containers now open, innermost last. Additions go to the innermost one, so an outer
    // array cannot reallocate while a pointer into it is here. That holds only if begin and end
    // calls are balanced.
    std::vector<nlohmann::json*> stack_;
    // Array elements have no key, so the name is dropped inside an array. In an object, a repeated
    // name overwrites the earlier value.
    void put(std::string_view name, nlohmann::json v) {
        nlohmann::json& top = *stack_.back();
        if (top.is_array()) top.push_back(std::move(v));
        else top[std::string(name)] = std::move(v);
    }
    void push(std::string_view name, nlohmann::json v) {
        nlohmann::json& top = *stack_.back();
        if (top.is_array()) {
            // The pointer must be taken after the push, because push_back may move the elements.
            top.push_back(std::move(v));
            stack_.push_back(&top.back());
        } else {
            nlohmann::json& slot = top[std::string(name)];
            slot = std::move(v);
            stack_.push_back(&slot);
        }
    }
};

// A voice whose sound has left the manifest is still listed, with a null name and kind.
nlohmann::json dump_voices() {
    nlohmann::json list = nlohmann::json::array();
    for (const voice& v : audio().voices()) {
        const sound_info* info = sounds().get(v.sound);
        nlohmann::json one = nlohmann::json::object();
        one["name"] = info ? nlohmann::json(info->name) : nlohmann::json();
        one["number"] = v.sound;
        one["kind"] = info ? nlohmann::json(sound_kind_name(info->kind)) : nlohmann::json();
        one["gain"] = v.gain;
        one["looping"] = v.loop;
        one["waiting"] = v.waiting;
        one["position"] = v.position;
        list.push_back(std::move(one));
    }
    return list;
}
}  // namespace

// The callback is kept until the next call replaces it, so whatever it captures must live that
// long.
void set_global_dump(std::function<void(field_visitor&)> visit) { g_global = std::move(visit); }

std::string dump_state(const runtime& r) {
    nlohmann::json root = nlohmann::json::object();
    root["frame"] = r.frame_count();
    root["room"] = {{"id", r.room()}, {"name", r.room_name()}};
    nlohmann::json global = nlohmann::json::object();
    if (g_global) {
        json_writer w(global);
        g_global(w);
    }
    root["global"] = std::move(global);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& owned : r.instances()) {
        if (!owned->alive()) continue;
        nlohmann::json one = nlohmann::json::object();
        one["class"] = owned->get_class().name;
        one["id"] = owned->id();
        json_writer w(one);
        owned->visit_fields(w);
        // The box as collisions see it, so a report shows what touched what.
        const rect box = owned->bbox();
        // Written after the fields, so a field that uses one of these names is overwritten by the
        // collision box.
        one["bbox_left"] = box.left;
        one["bbox_right"] = box.right;
        one["bbox_top"] = box.top;
        one["bbox_bottom"] = box.bottom;
        list.push_back(std::move(one));
    }
    root["instances"] = std::move(list);
    root["audio"] = {{"voices", dump_voices()}};
    return root.dump(1);
}

}  // namespace engine
