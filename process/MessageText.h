#pragma once

#include <QString>

namespace process {

// The most characters of one name a message shows.
inline constexpr qsizetype longestNameShown = 200;

// A name (a folder, a file) as a message shows it: a longer one keeps its
// start and its end around "…", so any message is laid out at once however
// long the name; control characters, NUL included, show as their visible
// pictures instead of vanishing or breaking the line.
QString nameForMessage(const QString &name);

} // namespace process
