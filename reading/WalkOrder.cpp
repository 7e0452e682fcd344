#include "reading/WalkOrder.h"

namespace reading::walk_order {

namespace {

// How two places in one walk stand: one above the other (or the same), or
// apart, below two subfolders of one folder entered on the turns given.
struct Standing
{
    bool oneAboveTheOther = false;
    int turnA = 0;
    int turnB = 0;
};

Standing standing(const Place &a, const Place &b)
{
    const Place *x = &a;
    const Place *y = &b;
    while (x->depth > y->depth)
        x = x->parent.get();
    while (y->depth > x->depth)
        y = y->parent.get();
    if (x == y)
        return {true};
    while (x->parent != y->parent) {
        x = x->parent.get();
        y = y->parent.get();
    }
    return {false, x->turn, y->turn};
}

} // namespace

bool entersBefore(const Place &a, const Place &b)
{
    const Standing s = standing(a, b);
    return s.oneAboveTheOther ? a.depth < b.depth : s.turnA < s.turnB;
}

bool unenteredComeFirst(const Place &a, const Place &b)
{
    // The lower one's subfolders come first, as they lie inside a subfolder
    // the upper one has already entered.
    const Standing s = standing(a, b);
    return s.oneAboveTheOther ? a.depth > b.depth : s.turnA < s.turnB;
}

} // namespace reading::walk_order
