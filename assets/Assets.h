#pragma once

#include <QSize>
#include <QString>

// The artwork built into the program as Qt resources.
namespace assets {

inline const QString splashPicture = QStringLiteral(":/assets/splash.bmp");
inline constexpr QSize splashPictureSize(400, 298);
// The same picture drawn for screens scaled to 150% and 200%.
inline const QString splashPicture150 = QStringLiteral(":/assets/splash@1.5x.png");
inline const QString splashPicture200 = QStringLiteral(":/assets/splash@2x.png");
inline const QString applicationIcon = QStringLiteral(":/assets/quorvel.ico");

} // namespace assets
