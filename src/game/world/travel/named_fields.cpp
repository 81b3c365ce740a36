/*
 * Lets callers reach classes, live instances and fields known only by a string. Class names go
 * through class_named, on which first_of_class, create_named and destroy_every_named build. Field
 * names go through with_field, which walks the instance's fields with a one_field visitor and
 * hands the match to the caller's lambda; the flag functions are thin layers over the number ones.
 * A name that finds nothing ends in null, false or the fallback.
 */
#include "game/world/travel/named_fields.hpp"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/fields.hpp"
#include "engine/queries.hpp"
#include "engine/runtime.hpp"

namespace game {
namespace {

// Finds one top-level field and hands its reference to `act`.
template <class F>
class one_field : public engine::field_visitor {
public:
    one_field(std::string_view name, F act) : name_(name), act_(act) {}
    void field(std::string_view name, engine::field_ref ref) override {
        // The first match wins, so act_ runs at most once; the visit itself goes on and later
        // fields are passed over.
        if (found_ || name != name_) return;
        found_ = true;
        act_(ref);
    }
    // Declining a table skips it whole: no field of it is visited and no end_object follows.
    bool begin_object(std::string_view) override { return false; }
    bool begin_array(std::string_view, std::size_t) override { return false; }
    bool found() const { return found_; }

private:
    std::string_view name_;
    F act_;
    bool found_ = false;
};

// A field the class lacks is a name that finds nothing: said once per class and name, since
// the callers read by name every frame.
template <class F>
bool with_field(engine::instance& i, std::string_view name, F act) {
    // The visitor holds a copy of the lambda, but the lambdas capture by reference, so what they
    // assign lands in the caller's locals.
    one_field<F> v(name, act);
    i.visit_fields(v);
    if (!v.found()) {
        static std::set<std::string, std::less<>> told;
        const std::string cls(i.get_class().name);
        if (told.insert(cls + "." + std::string(name)).second)
            std::cerr << "redcape: " << cls << " has no field '" << name << "'\n";
    }
    return v.found();
}

}  // namespace

const engine::class_info* class_named(std::string_view name) {
    const engine::class_info* c = engine::class_registry::get().find(name);
    if (!c) {
        static std::set<std::string, std::less<>> told;
        if (told.insert(std::string(name)).second)
            std::cerr << "redcape: no class named '" << name << "' is part of the game yet\n";
    }
    return c;
}

engine::instance* first_of_class(std::string_view name) {
    const engine::class_info* c = class_named(name);
    engine::runtime* r = engine::runtime::current();
    if (!c || !r) return nullptr;
    engine::class_registry::get().finalise();
    engine::instance* out = nullptr;
    // Returning false ends the walk at the first instance; destroy_every returns true to see them
    // all.
    r->each(*c, [&](engine::instance& i) { out = &i; return false; });
    return out;
}

engine::instance* create_named(std::string_view name, double x, double y, std::string_view layer) {
    const engine::class_info* c = class_named(name);
    if (!c || !c->make || !engine::runtime::current()) return nullptr;
    return engine::instance_create_layer(x, y, layer, *c);
}

void destroy_every(const engine::class_info& cls) {
    std::vector<engine::instance*> found;
    // Only collects: destroying inside the walk would change the set of instances while it is
    // being walked.
    engine::rt().each(cls, [&](engine::instance& i) {
        found.push_back(&i);
        return true;
    });
    // A destruction handler may remove others of the list (and free them) before their turn.
    std::vector<std::int64_t> ids;
    ids.reserve(found.size());
    for (const engine::instance* i : found) ids.push_back(i->id());
    // Looking each id up again avoids a stale pointer: with A, B and C listed, if A's handler
    // removes B, the lookup of B gives null and C still goes.
    for (std::int64_t id : ids)
        if (engine::instance* i = engine::find_by_id(id)) engine::instance_destroy(*i);
}

void destroy_every_named(std::string_view name) {
    if (const engine::class_info* c = class_named(name)) destroy_every(*c);
}


double field_number(engine::instance& i, std::string_view name, double fallback) {
    // Stays the fallback when the field is missing, and also when it is there but holds text.
    double out = fallback;
    with_field(i, name, [&](engine::field_ref ref) {
        std::visit([&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_arithmetic_v<T>) out = static_cast<double>(*p);
        }, ref);
    });
    return out;
}

bool set_field_number(engine::instance& i, std::string_view name, double value) {
    return with_field(i, name, [&](engine::field_ref ref) {
        std::visit([&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            // bool is an integral type too, so it has to be tested first: 0.4 sets a flag to true,
            // where rounding would give 0. Other integers round half away from zero, 2.5 to 3 and
            // -2.5 to -3.
            if constexpr (std::is_same_v<T, bool>) *p = value != 0;
            else if constexpr (std::is_integral_v<T>) *p = static_cast<T>(std::llround(value));
            else if constexpr (std::is_floating_point_v<T>) *p = static_cast<T>(value);
        }, ref);
    });
}

bool field_flag(engine::instance& i, std::string_view name, bool fallback) {
    return field_number(i, name, fallback ? 1 : 0) != 0;
}

bool set_field_flag(engine::instance& i, std::string_view name, bool value) {
    return set_field_number(i, name, value ? 1 : 0);
}

std::string field_text(engine::instance& i, std::string_view name, std::string_view fallback) {
    std::string out(fallback);
    with_field(i, name, [&](engine::field_ref ref) {
        // get_if gives a pointer to the variant's own string pointer, hence the two dereferences.
        if (auto* s = std::get_if<std::string*>(&ref)) out = **s;
    });
    return out;
}

bool set_field_text(engine::instance& i, std::string_view name, std::string_view value) {
    return with_field(i, name, [&](engine::field_ref ref) {
        if (auto* s = std::get_if<std::string*>(&ref)) **s = value;
    });
}

}  // namespace game
