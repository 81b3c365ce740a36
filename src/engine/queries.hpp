#pragma once
// Typed queries in the engine's usual names. Each covers a class and its descendants and
// sees only live instances.
#include <cmath>
#include <limits>

#include "engine/runtime.hpp"

namespace engine {

template <class T>
bool instance_exists() {
    bool found = false;
    rt().each(T::static_class(), [&](instance&) { found = true; return false; });
    return found;
}
inline bool instance_exists(const handle_base& h) { return h.id >= 0 && find_by_id(h.id) != nullptr; }

// The n-th live instance in creation order, or null.
template <class T>
T* instance_find(int n = 0) {
    T* out = nullptr;
    rt().each(T::static_class(), [&](instance& i) {
        if (n-- == 0) { out = static_cast<T*>(&i); return false; }
        return true;
    });
    return out;
}

template <class T>
int instance_number() {
    int n = 0;
    rt().each(T::static_class(), [&](instance&) { ++n; return true; });
    return n;
}

// fn(T&); creation order.
template <class T, class F>
void for_each(F&& fn) {
    rt().each(T::static_class(), [&](instance& i) {
        fn(static_cast<T&>(i));
        return true;
    });
}

// Nearest by position (not by box); the first made wins a tie.
template <class T>
T* instance_nearest(double px, double py) {
    T* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    rt().each(T::static_class(), [&](instance& i) {
        const double d = (i.x - px) * (i.x - px) + (i.y - py) * (i.y - py);
        if (d < best_d) { best_d = d; best = static_cast<T*>(&i); }
        return true;
    });
    return best;
}

// The first (by creation) instance whose box overlaps `r`, except `exclude`.
instance* first_overlapping(const class_info& cls, const rect& r, const instance* exclude);

template <class T>
T* collision_rectangle(double x1, double y1, double x2, double y2, const instance* exclude = nullptr) {
    rect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
    return static_cast<T*>(first_overlapping(T::static_class(), r, exclude));
}

// Would `self`, placed at (px, py), overlap an instance of T?
template <class T>
T* instance_place(const instance& self, double px, double py) {
    return static_cast<T*>(first_overlapping(T::static_class(), self.bbox_at(px, py), &self));
}
template <class T>
bool place_meeting(const instance& self, double px, double py) {
    return instance_place<T>(self, px, py) != nullptr;
}

template <class T>
T* collision_point(double px, double py, const instance* exclude = nullptr) {
    // A point is a box one unit wide so that it meets exactly the boxes that contain it.
    rect r{px, py, std::nextafter(px, std::numeric_limits<double>::infinity()),
           std::nextafter(py, std::numeric_limits<double>::infinity())};
    return static_cast<T*>(first_overlapping(T::static_class(), r, exclude));
}

instance* first_on_line(const class_info& cls, double x1, double y1, double x2, double y2, const instance* exclude);
template <class T>
T* collision_line(double x1, double y1, double x2, double y2, const instance* exclude = nullptr) {
    return static_cast<T*>(first_on_line(T::static_class(), x1, y1, x2, y2, exclude));
}

// Gap between two boxes, 0 when they overlap or touch.
double box_gap(const rect& a, const rect& b);
// Gap from self's box to the nearest instance of T's box; a large number when there is none.
double distance_to_object(const instance& self, const class_info& cls);
template <class T>
double distance_to_object(const instance& self) {
    return distance_to_object(self, T::static_class());
}
constexpr double no_distance = 1000000.0;

}  // namespace engine
