#pragma once

#include <QString>

// The artwork built into the program as Qt resources.
namespace assets {

inline const QString splashPicture = QStringLiteral(":/assets/splash.bmp");
inline const QString applicationIcon = QStringLiteral(":/assets/quorvel.ico");

} // namespace assets
