/*
 * Walks the live instances of a class and its descendants for callers that pass a visitor. each()
 * goes through the per-class lists, while each_overlapping() takes indexed classes from
 * candidates() and filters the others through each(). A visitor that returns false ends the walk.
 */
#pragma once
// Template bodies of the runtime's queries (included by runtime.hpp).
#include <algorithm>

namespace engine {

template <class F>
void runtime::each(const class_info& cls, F&& visit) const {
    if (none_of_kind(cls)) return;
    // One list: walk it as it stands. Several: merge by id, which is creation order.
    const std::vector<instance*>* only = nullptr;
    int lists = 0;
    for (int cid : cls.subtree) {
        if (!by_class_[cid].empty()) {
            only = &by_class_[cid];
            ++lists;
        }
    }
    if (lists == 0) return;
    if (lists == 1) {
        // The length is read once, so entries a visitor appends to this list are left for a later
        // walk.
        const std::size_t n = only->size();
        for (std::size_t k = 0; k < n; ++k) {
            instance* i = (*only)[k];
            if (i->alive_ && !visit(*i)) return;
        }
        return;
    }
    std::vector<instance*> merged;
    for (int cid : cls.subtree) merged.insert(merged.end(), by_class_[cid].begin(), by_class_[cid].end());
    std::sort(merged.begin(), merged.end(), [](const instance* a, const instance* b) { return a->id_ < b->id_; });
    for (instance* i : merged)
        if (i->alive_ && !visit(*i)) return;
}

template <class F>
void runtime::each_overlapping(const class_info& cls, const rect& r, const instance* exclude, F&& visit) {
    if (r.empty()) return;
    if (cls.indexed) {
        std::vector<instance*>& hits = scratch_acquire();
        candidates(cls, r, exclude, hits);
        // A break rather than a return, so that the buffer is released however the walk ends.
        for (instance* i : hits)
            if (i->alive_ && !visit(*i)) break;
        scratch_release();
        return;
    }
    each(cls, [&](instance& i) {
        if (&i == exclude) return true;
        // A miss answers true to keep each() walking; a hit passes on the visitor's answer.
        return !i.bbox().overlaps(r) || visit(i);
    });
}

}  // namespace engine
