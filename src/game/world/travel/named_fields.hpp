#pragma once
// Objects by their registered class names and their field names, for what is named by data
// (the backdrops of a room's table, the console's spawn list) or must not tie one part of the
// game to another's header (the ending's scene that the Necromancer starts, the demon a slime
// becomes). Every object with a record is reached through it instead.
#include <string>
#include <string_view>

#include "engine/instance.hpp"

namespace game {

// The class registered under `name`, or null while no such class is linked in; a missing
// name is reported once on stderr, so a class missing from the build is never silent.
const engine::class_info* class_named(std::string_view name);
// The first live instance of that class (or a descendant), or null.
engine::instance* first_of_class(std::string_view name);
// Creates an instance of the named class on a layer; null when the class is unknown.
engine::instance* create_named(std::string_view name, double x, double y, std::string_view layer);

// Removes every live instance of the class and its descendants; each removal runs its
// destruction handler, and an instance that an earlier one removed is skipped.
void destroy_every(const engine::class_info& cls);
template <class T>
void destroy_every() {
    destroy_every(T::static_class());
}
// The same for a class by name (reported when it is missing).
void destroy_every_named(std::string_view name);

// Reads and writes of a field by name. A number field takes and gives any numeric type (a
// flag reads as 0 or 1); a missing field reads as the fallback and a write to it does nothing,
// and is reported once on stderr. The writers say whether the field was there.
double field_number(engine::instance& i, std::string_view name, double fallback = 0);
bool set_field_number(engine::instance& i, std::string_view name, double value);
bool field_flag(engine::instance& i, std::string_view name, bool fallback = false);
bool set_field_flag(engine::instance& i, std::string_view name, bool value);
std::string field_text(engine::instance& i, std::string_view name, std::string_view fallback = {});
bool set_field_text(engine::instance& i, std::string_view name, std::string_view value);

}  // namespace game
