/*
 * Answers overlap, line and distance queries by walking a class's instances with a callback that
 * returns false to stop. Line queries narrow by the segment's bounding box before clipping
 * exactly; distance queries visit every instance.
 */
#include "engine/queries.hpp"

#include <algorithm>

namespace engine {

instance* first_overlapping(const class_info& cls, const rect& r, const instance* exclude) {
    instance* out = nullptr;
    rt().each_overlapping(cls, r, exclude, [&](instance& i) { out = &i; return false; });
    return out;
}

namespace {
// Liang-Barsky clip of a segment against a box.
bool segment_hits(const rect& b, double x1, double y1, double x2, double y2) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - b.left, b.right - x1, y1 - b.top, b.bottom - y1};
    for (int k = 0; k < 4; ++k) {
        // Parallel to this side: dividing would fail, and negative q puts the whole segment
        // outside.
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        // Negative p means entering, positive leaving. For x from 0 to 10 against sides 2 and 4,
        // t0 becomes 0.2 and t1 0.4.
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}
}  // namespace

instance* first_on_line(const class_info& cls, double x1, double y1, double x2, double y2, const instance* exclude) {
    // The margin gives horizontal and vertical lines a span with some thickness.
    const rect span{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1e-9, std::max(y1, y2) + 1e-9};
    instance* out = nullptr;
    rt().each_overlapping(cls, span, exclude, [&](instance& i) {
        if (!segment_hits(i.bbox(), x1, y1, x2, y2)) return true;
        out = &i;
        return false;
    });
    return out;
}

double box_gap(const rect& a, const rect& b) {
    // Overlap on an axis contributes 0; gaps of 3 and 4 give 5.
    const double dx = std::max({0.0, b.left - a.right, a.left - b.right});
    const double dy = std::max({0.0, b.top - a.bottom, a.top - b.bottom});
    return std::sqrt(dx * dx + dy * dy);
}

double distance_to_object(const instance& self, const class_info& cls) {
    const rect mine = self.bbox();
    double best = no_distance;
    rt().each(cls, [&](instance& i) {
        // Self would give 0 and hide the rest.
        if (&i != &self) best = std::min(best, box_gap(mine, i.bbox()));
        return true;
    });
    return best;
}

}  // namespace engine
