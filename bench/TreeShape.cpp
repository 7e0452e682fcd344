#include "TreeShape.h"

#include "TreeRandom.h"

#include <algorithm>
#include <cmath>

namespace {

// Splits `total` into `weights.size()` shares of at least `minimum` each, in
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

// How the folders below the top level spread over depths 2 to 8.
constexpr double levelShares[] = {0.02, 0.10, 0.24, 0.26, 0.18, 0.12, 0.08};

// Picks a parent in [0, parentCount) for each of `childCount` children, a
// parent with more children being likelier to get another (a Polya urn):
// most folders get a few subfolders, some get none, a few get very many.
std::vector<std::uint32_t> drawParents(std::uint32_t childCount, std::uint32_t parentCount,
                                       TreeRandom &random)
{
    constexpr double pull = 0.5; // lower: more skewed fan-out
    std::vector<std::uint32_t> parents(childCount);
    for (std::uint32_t j = 0; j < childCount; ++j) {
        const double fresh = pull * parentCount;
        parents[j] = random.unit() * (fresh + j) < fresh ? std::uint32_t(random.below(parentCount))
                                                         : parents[random.below(j)];
    }
    return parents;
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

TreeShape planShape(std::uint32_t folderCount, std::uint64_t fileCount, TreeRandom &random)
{
    TreeShape shape;
    auto &folders = shape.folders;
    folders.reserve(folderCount + 1);
    const std::uint32_t topCount = std::min<std::uint32_t>(folderCount, 10 + random.below(15));
    std::vector<std::uint64_t> levelSizes;
    splitExactly(folderCount - topCount, {std::begin(levelShares), std::end(levelShares)}, levelSizes, 0);
    levelSizes.insert(levelSizes.begin(), topCount);

    // Level by level; each level's folders sorted by parent, so that a
    // folder's children are contiguous.
    folders.emplace_back(); // the root
    std::uint32_t parentStart = 0;
    std::uint32_t parentCount = 1;
    for (std::uint64_t size : levelSizes) {
        if (size == 0 || parentCount == 0)
            break;
        const std::uint32_t levelStart = std::uint32_t(folders.size());
        std::vector<std::uint32_t> parents = drawParents(std::uint32_t(size), parentCount, random);
        std::sort(parents.begin(), parents.end());
        for (std::uint32_t j = 0; j < parents.size(); ++j) {
            PlannedFolder &parent = folders[parentStart + parents[j]];
            if (parent.childCount++ == 0)
                parent.firstChild = levelStart + j;
            PlannedFolder child;
            child.depth = std::uint8_t(parent.depth + 1);
            child.hiddenName = random.chance(0.005);
            child.concealed = parent.concealed || child.hiddenName;
            folders.push_back(child);
        }
        parentStart = levelStart;
        parentCount = std::uint32_t(size);
    }

    std::vector<double> weights(folders.size());
    std::vector<std::uint64_t> shares;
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
