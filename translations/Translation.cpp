#include "translations/Translation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

namespace translations {

Translation::Translation()
{
    for (const QString &name : QLocale().uiLanguages()) {
        const QLocale wanted(name);
        if (wanted.language() == QLocale::English)
            return;
        // QTranslator drops the country when no file has it: de_AT finds
        // "de", pt_BR its own file, while pt_PT and zh_TW find none.
        if (m_own.load(QStringLiteral("quorvel_") + wanted.name(), QStringLiteral(":/i18n"))) {
            m_language = QFileInfo(m_own.filePath()).completeBaseName().section(QLatin1Char('_'), 1);
            // Qt's own, where Debian's qt6-translations-l10n put them, under
            // the same name ("qtbase_pt_BR", "qtbase_de").
            (void)m_qt.load(QStringLiteral("qtbase_") + m_language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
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
