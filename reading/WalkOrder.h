#pragma once

#include <memory>

// The order in which a search walks a tree, written once for the walk and
// for the threads that read folders ahead of it: depth first, a folder's
// subfolders from the last listed to the first, each subfolder's whole tree
// before the next subfolder.
namespace reading::walk_order {

// The subfolder a walk enters on its turn `turn` (0 first) of `count`.
inline int subfolderOnTurn(int turn, int count)
{
    return count - 1 - turn;
}

// Where a folder stands in a walk: the turn on which its parent enters it,
// after its parent's place. Shared, so a folder's place costs one link.
struct Place
{
    std::shared_ptr<const Place> parent; // none for the start folder
    int turn = 0;
    int depth = 0;
};

// Whether the walk enters the folder at `a` before the one at `b`: a
// folder before the folders below it.
bool entersBefore(const Place &a, const Place &b);

// Whether the subfolders not yet entered of the folder at `a` come before
// those of the folder at `b`: a folder's subfolders come before the later
// subfolders of every folder above it.
bool unenteredComeFirst(const Place &a, const Place &b);

} // namespace reading::walk_order
