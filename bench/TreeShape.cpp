#include "TreeShape.h"

#include "TreeRandom.h"

#include <algorithm>
#include <cmath>

namespace {

// Splits `total` into `parts.size()` shares of at least one each, in
// proportion to `weights`, exactly (largest remainder).
void splitExactly(std::uint64_t total, const std::vector<double> &weights,
                  std::vector<std::uint64_t> &parts, std::uint64_t minimum)
{
    const std::size_t n = weights.size();
    parts.assign(n, minimum);
    const std::uint64_t spare = total - minimum * n;
    double weightSum = 0;
    for (double w : weights)
        weightSum += w;
    if (weightSum <= 0)
        weightSum = 1;
    std::uint64_t given = 0;
    std::vector<std::pair<double, std::size_t>> remainders(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double share = double(spare) * weights[i] / weightSum;
        const auto whole = std::uint64_t(share);
        parts[i] += whole;
        given += whole;
        remainders[i] = {share - double(whole), i};
    }
    std::sort(remainders.begin(), remainders.end(),
              [](const auto &a, const auto &b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    for (std::size_t i = 0; given < spare; ++i, ++given)
        ++parts[remainders[i % n].second];
}

std::uint64_t drawFanOut(int depth, std::uint64_t budget, int levelsLeft, TreeRandom &random)
{
    if (levelsLeft <= 1)
        return budget;
    // Log-uniform: mostly a few subfolders, now and then dozens; wider near the top.
    const double most = depth == 1 ? 400.0 : depth == 2 ? 60.0 : 12.0;
    std::uint64_t wanted = std::uint64_t(std::exp(random.unit() * std::log(most)));
    if (depth == 0)
        wanted = 10 + random.below(15);
    // Enough children that a deep, heavy subtree does not end in one huge folder.
    const auto needed = std::uint64_t(std::ceil(std::pow(double(budget), 1.0 / levelsLeft)));
    return std::clamp<std::uint64_t>(std::max(wanted, needed), 1, budget);
}

double fileWeight(const PlannedFolder &folder, TreeRandom &random)
{
    if (random.chance(0.003))
        return double(100 + random.below(1000)); // a dump of downloads
    if (folder.childCount == 0) {
        const double roll = random.unit();
        if (roll < 0.80)
            return double(8 + random.below(14)); // an album
        if (roll < 0.95)
            return double(random.below(4));
        return 0;
    }
    return random.chance(0.4) ? double(random.below(5)) : 0;
}

} // namespace

TreeShape planShape(std::uint32_t folderCount, std::uint64_t fileCount, int maxDepth,
                    TreeRandom &random)
{
    TreeShape shape;
    auto &folders = shape.folders;
    folders.reserve(folderCount + 1);
    folders.emplace_back();
    // Subtree sizes (the folder included), handed down level by level.
    std::vector<std::uint64_t> budget{std::uint64_t(folderCount) + 1};
    budget.reserve(folderCount + 1);
    std::vector<double> weights;
    std::vector<std::uint64_t> shares;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::uint64_t below = budget[i] - 1;
        if (below == 0)
            continue;
        const int depth = folders[i].depth;
        const std::uint64_t children = drawFanOut(depth, below, maxDepth - depth, random);
        weights.resize(children);
        for (double &w : weights)
            w = std::pow(random.unit(), 3.0);
        splitExactly(below, weights, shares, 1);
        folders[i].firstChild = std::uint32_t(folders.size());
        folders[i].childCount = std::uint32_t(children);
        const bool concealed = folders[i].concealed;
        for (std::uint64_t share : shares) {
            PlannedFolder child;
            child.depth = std::uint8_t(depth + 1);
            child.hiddenName = random.chance(0.005);
            child.concealed = concealed || child.hiddenName;
            folders.push_back(child);
            budget.push_back(share);
        }
    }

    weights.resize(folders.size());
    weights[0] = 0; // the root holds folders only, like a drive's top
    for (std::size_t i = 1; i < folders.size(); ++i)
        weights[i] = fileWeight(folders[i], random);
    splitExactly(fileCount, weights, shares, 0);
    for (std::size_t i = 0; i < folders.size(); ++i) {
        PlannedFolder &f = folders[i];
        f.files = std::uint32_t(shares[i]);
        if (f.concealed)
            continue;
        if (f.files >= 2 && random.chance(0.03))
            f.hiddenFiles = 1;
        shape.visibleFiles += f.files - f.hiddenFiles;
    }
    return shape;
}
