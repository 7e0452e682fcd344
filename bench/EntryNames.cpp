/*
 * Builds entry names into a caller's buffer of bufferSize bytes, drawing words, prefixes and
 * extensions from fixed tables with the shared TreeRandom. Extensions are chosen by weight and
 * words uniformly. Each name also carries the index it was given, so siblings stay distinct.
 */
#include "EntryNames.h"

#include "TreeRandom.h"

#include <cstdio>
#include <span>

namespace names {
namespace {

struct Weighted
{
    const char *text;
    int weight;
};

// Walks the table, spending the roll on each weight in turn. For matchingExtensions the weights
// total 100, and a roll of 90 gives 90−55 = 35, then 35−30 = 5, and 5 < 10 picks "M3u".
const char *pick(std::span<const Weighted> choices, TreeRandom &random)
{
    int total = 0;
    for (const Weighted &c : choices)
        total += c.weight;
    int roll = int(random.below(std::uint64_t(total)));
    for (const Weighted &c : choices) {
        if (roll < c.weight)
            return c.text;
        roll -= c.weight;
    }
    return choices.back().text;
}

template<std::size_t N>
const char *pickAny(const char *const (&choices)[N], TreeRandom &random)
{
    // Uniform over the N entries of the array.
    return choices[random.below(N)];
}

const char *const topFolders[] = {
    "Music", "Podcasts", "Audiobooks", "Playlists", "Downloads", "Backup", "Radio",
    "Shared", "Archive", "Mixes", "Live Recordings", "Samples", "Old Stuff", "Incoming",
};
const char *const firstWords[] = {
    "The Blue", "Nordic", "Velvet", "Electric", "Silent", "Golden", "Broken", "Lost",
    "Northern", "Echo", "Glass", "Caf\u00e9", "Mot\u00f6r", "Sigur R\u00f3s", "\u6771\u4eac",
};
const char *const secondWords[] = {
    "Orchestra", "Band", "Trio", "Collective", "Sound", "Project", "Ensemble", "Lights",
    "Rivers", "Session", "Demos", "Tapes", "Remasters", "Bootlegs",
};
const char *const innerFolders[] = {"CD", "Disc ", "Album ", "Bonus ", "Take ", "Vol. "};
const Weighted matchingExtensions[] = {{"m3u", 55}, {"M3U", 30}, {"M3u", 10}, {"m3U", 5}};
const char *const playlistNames[] = {"a", "B", "c", "playlist", "Mix", "All Songs", "Favourites"};
const Weighted otherExtensions[] = {
    {".mp3", 40}, {".flac", 15}, {".ogg", 6}, {".jpg", 10}, {".txt", 5}, {".m3u8", 6},
    {".m3ux", 3}, {".M3U8", 2}, {".cue", 3}, {".nfo", 2}, {".log", 2}, {".pls", 2},
    {".m3u.bak", 2}, {"_m3u", 2},
};
struct HiddenName
{
    const char *stem;
    const char *extension;
};
const HiddenName hiddenNames[] = {
    {".nomedia", ""}, {".directory", ""}, {".folder", ".m3u"}, {"._Track ", ".M3U"}, {".hidden", ".m3u"},
};

} // namespace

void folder(char *buffer, int depth, std::uint32_t index, TreeRandom &random)
{
    // The first 14 indices take the table names as they are. Index 16 wraps to topFolders[16 % 14]
    // and becomes "Audiobooks 16", so it can't clash with a plain name.
    if (depth <= 1) {
        constexpr std::uint32_t count = std::size(topFolders);
        if (index < count)
            std::snprintf(buffer, bufferSize, "%s", topFolders[index]);
        else
            std::snprintf(buffer, bufferSize, "%s %u", topFolders[index % count], index);
    } else if (depth == 2 || random.chance(0.3)) {
        std::snprintf(buffer, bufferSize, "%s %s %u", pickAny(firstWords, random),
                      pickAny(secondWords, random), index);
    } else {
        // The index is shown from 1, so index 3 gives "Disc 4". "CD" has no trailing space, so
        // index 3 gives "CD4".
        std::snprintf(buffer, bufferSize, "%s%u", pickAny(innerFolders, random), index + 1);
    }
}

void matchingFile(char *buffer, std::uint32_t index, TreeRandom &random)
{
    // The index is padded to two digits, so index 7 can give "Mix 07.m3u".
    std::snprintf(buffer, bufferSize, "%s %02u.%s", pickAny(playlistNames, random), index,
                  pick(matchingExtensions, random));
}

void otherFile(char *buffer, std::uint32_t index, TreeRandom &random)
{
    // Gives track-like names such as "01 - Velvet Band.mp3", numbered from 1.
    std::snprintf(buffer, bufferSize, "%02u - %s %s%s", index + 1, pickAny(firstWords, random),
                  pickAny(secondWords, random), pick(otherExtensions, random));
}

void hiddenFile(char *buffer, std::uint32_t index, TreeRandom &random)
{
    const HiddenName &name = hiddenNames[random.below(std::size(hiddenNames))];
    // The index sits between stem and extension, so index 3 can give ".folder3.m3u" or
    // ".nomedia3".
    std::snprintf(buffer, bufferSize, "%s%u%s", name.stem, index, name.extension);
}

} // namespace names
