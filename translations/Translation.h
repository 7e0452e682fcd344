#pragma once

#include <QString>
#include <QTranslator>

namespace translations {

// The user's language, chosen from the locale at start: Quorvel's own texts
// and Qt's (the message boxes' buttons, the command line's usage) in the
// first of the user's languages that Quorvel speaks. With English first, or
// none that it speaks, every text stays as the code writes it.
class Translation
{
public:
    Translation();
    Translation(const Translation &) = delete;
    Translation &operator=(const Translation &) = delete;

    // Into the application object that runs now; each one needs it anew.
    void install();
    // The language chosen, as its file is named ("de", "pt_BR"), empty for
    // English.
    QString language() const { return m_language; }
    // A text marked with QT_TRANSLATE_NOOP, for where no application object
    // runs yet.
    QString translate(const char *context, const char *sourceText) const;

private:
    QTranslator m_own;
    QTranslator m_qt;
    QString m_language;
};

} // namespace translations
