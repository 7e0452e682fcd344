#include "filesystem/WalkOrder.h"

namespace filesystem::walk_order {

bool unenteredComeFirst(const Place &a, const Place &b)
{
    const Place *x = &a;
    const Place *y = &b;
    while (x->depth > y->depth)
        x = x->parent.get();
    while (y->depth > x->depth)
        y = y->parent.get();
    // One lies below the other: the lower one's subfolders come first, as
    // they lie inside a subfolder the upper one has already entered.
    if (x == y)
        return a.depth > b.depth;
    while (x->parent != y->parent) {
        x = x->parent.get();
        y = y->parent.get();
    }
    return x->turn < y->turn;
}

} // namespace filesystem::walk_order
