#pragma once

#include <QString>

// Every name under which Quorvel keeps its remembered values.
namespace settings::keys {

inline const QString organization = QStringLiteral("Quorvel");
inline const QString application = QStringLiteral("Quorvel");

inline const QString pathSection = QStringLiteral("lastpath");
inline const QString pathKey = QStringLiteral("recent path");

inline const QString specSection = QStringLiteral("lastsrch");
inline const QString specKey = QStringLiteral("recent srch");

} // namespace settings::keys
