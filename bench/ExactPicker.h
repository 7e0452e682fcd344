#pragma once

#include "TreeRandom.h"

#include <cstdint>

// Picks exactly `picks` of `items` items met one after another, each set of
// picks equally likely (selection sampling).
class ExactPicker
{
public:
    ExactPicker(std::uint64_t items, std::uint64_t picks) : m_items(items), m_picks(picks) {}

    bool next(TreeRandom &random)
    {
        if (m_items == 0)
            return false;
        const bool picked = random.below(m_items) < m_picks;
        --m_items;
        m_picks -= picked;
        return picked;
    }

private:
    std::uint64_t m_items;
    std::uint64_t m_picks;
};
