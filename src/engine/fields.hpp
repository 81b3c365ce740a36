#pragma once
// Fields by name: one visitor serves the state dump, the room file's per-instance fields and
// the debug console. A class lists its own fields once with REDCAPE_FIELDS(a, b, c).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

struct handle_base {
    std::int64_t id = -1;   // -1 is no instance
};

using field_ref = std::variant<bool*, int*, std::int64_t*, double*, float*, std::uint32_t*,
                               std::string*, handle_base*>;

class field_visitor {
public:
    virtual ~field_visitor() = default;
    virtual void field(std::string_view name, field_ref ref) = 0;
    // Nested tables; the defaults skip them (a visitor that only sets scalars ignores tables).
    virtual bool begin_object(std::string_view name) { return false; }
    virtual void end_object() {}
    virtual bool begin_array(std::string_view name, std::size_t size) { return false; }
    virtual void end_array() {}
};

template <class T>
concept has_visit_fields = requires(T& t, field_visitor& v) { t.visit_fields(v); };

template <class T>
void visit_value(field_visitor& v, std::string_view name, T& value);

template <class T>
void visit_sequence(field_visitor& v, std::string_view name, T* data, std::size_t n) {
    if (!v.begin_array(name, n)) return;
    for (std::size_t i = 0; i < n; ++i) visit_value(v, {}, data[i]);
    v.end_array();
}

template <class T>
void visit_value(field_visitor& v, std::string_view name, T& value) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int> || std::is_same_v<U, std::int64_t> ||
                  std::is_same_v<U, double> || std::is_same_v<U, float> || std::is_same_v<U, std::uint32_t> ||
                  std::is_same_v<U, std::string>) {
        v.field(name, &value);
    } else if constexpr (std::is_enum_v<U>) {
        static_assert(sizeof(U) == sizeof(int), "enum fields are int-sized");
        v.field(name, reinterpret_cast<int*>(&value));
    } else if constexpr (std::is_base_of_v<handle_base, U>) {
        v.field(name, static_cast<handle_base*>(&value));
    } else if constexpr (has_visit_fields<U>) {
        if (v.begin_object(name)) {
            value.visit_fields(v);
            v.end_object();
        }
    } else if constexpr (requires { value.data(); value.size(); }) {
        visit_sequence(v, name, value.data(), value.size());
    } else if constexpr (std::is_array_v<U>) {
        visit_sequence(v, name, &value[0], std::extent_v<U>);
    } else {
        static_assert(sizeof(U) == 0, "field type has no visitor");
    }
}

// Splits "a, b,c" into names; the list comes from a macro's stringised arguments.
std::vector<std::string_view> split_field_names(std::string_view list);

template <class... Ts>
void visit_named(field_visitor& v, const std::vector<std::string_view>& names, Ts&... values) {
    std::size_t i = 0;
    (visit_value(v, names[i++], values), ...);
}

}  // namespace engine

// Lists a class's own fields; the parent's are visited first.
#define REDCAPE_FIELDS(...)                                                                   \
    void visit_fields(::engine::field_visitor& redcape_v) override {                          \
        base_type::visit_fields(redcape_v);                                                   \
        static const auto redcape_names = ::engine::split_field_names(#__VA_ARGS__);          \
        ::engine::visit_named(redcape_v, redcape_names, __VA_ARGS__);                         \
    }

// The same for a plain struct (a table row): no parent.
#define REDCAPE_ROW_FIELDS(...)                                                               \
    void visit_fields(::engine::field_visitor& redcape_v) {                                   \
        static const auto redcape_names = ::engine::split_field_names(#__VA_ARGS__);          \
        ::engine::visit_named(redcape_v, redcape_names, __VA_ARGS__);                         \
    }
