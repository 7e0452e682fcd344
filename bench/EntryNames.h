#pragma once

#include <cstddef>
#include <cstdint>

class TreeRandom;

// Names that look like a music collection. Every name carries the entry's
// index among its siblings, so siblings never collide.
namespace names {

constexpr std::size_t bufferSize = 256;

void folder(char *buffer, int depth, std::uint32_t index, TreeRandom &random);
// A name that ends in ".m3u" in some mix of case.
void matchingFile(char *buffer, std::uint32_t index, TreeRandom &random);
// Media, pictures, texts and near misses such as ".m3u8" or ".m3u.bak".
void otherFile(char *buffer, std::uint32_t index, TreeRandom &random);
// Begins with "."; sometimes ends in ".m3u".
void hiddenFile(char *buffer, std::uint32_t index, TreeRandom &random);

} // namespace names
