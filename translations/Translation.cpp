#include "translations/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace translations {

Translation::Translation()
{
    for (const QString &name : QLocale().uiLanguages()) {
        const QLocale wanted(name);
        if (wanted.language() == QLocale::English)
            return;
        const QString language = wanted.name().section(QLatin1Char('_'), 0, 0);
        if (m_own.load(QStringLiteral("quorvel_") + language, QStringLiteral(":/i18n"))) {
            m_language = language;
            // Qt's own, where Debian's qt6-translations-l10n put them.
            (void)m_qt.load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return;
        }
    }
}

void Translation::install()
{
    QCoreApplication::installTranslator(&m_qt);
    QCoreApplication::installTranslator(&m_own);
}

QString Translation::translate(const char *context, const char *sourceText) const
{
    const QString translated = m_own.translate(context, sourceText);
    return translated.isEmpty() ? QString::fromUtf8(sourceText) : translated;
}

} // namespace translations
