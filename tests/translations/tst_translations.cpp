#include "support/TreeFixture.h"
#include "support/WindowFixture.h"
#include "translations/Translation.h"

#include <QGlyphRun>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextLayout>
#include <QXmlStreamReader>

namespace {

// The captions a user reads in the window, by control name.
using Captions = QMap<QString, QString>;

Captions captionsOf(const SearchWindow &window)
{
    Captions shown;
    for (const char *button : {"Command1", "cmdSearch", "cmdExit"})
        shown[button] = window.findChild<QPushButton *>(button)->text();
    shown["lblCriteria"] = window.findChild<QLabel *>("lblCriteria")->text();
    shown["mnuSettings"] = window.findChild<QMenu *>("mnuSettings")->title();
    for (const char *item : {"muninstr", "mnuPath"})
        shown[item] = window.findChild<QAction *>(item)->text();
    return shown;
}

const Captions english{{"Command1", "&Close"},     {"cmdSearch", "&Search"},     {"cmdExit", "E&xit"},
                       {"lblCriteria", "Search &Criteria:"}, {"mnuSettings", "Settings"},
                       {"muninstr", "&Instructions"}, {"mnuPath", "Path"}};

QChar accessKey(const QString &caption)
{
    const qsizetype marker = caption.indexOf(u'&');
    return marker < 0 || marker + 1 >= caption.size() ? QChar() : caption.at(marker + 1).toLower();
}

// Controls whose access keys are seen together: the window's, and the menu's.
const QList<QStringList> keyScopes{{"Command1", "cmdSearch", "cmdExit", "lblCriteria"}, {"muninstr", "mnuPath"}};

// Every language Quorvel speaks besides English: a locale that asks for it,
// and the language its file is named by.
const QList<std::pair<const char *, const char *>> languages{
    {"de_DE", "de"}, {"fr_FR", "fr"}, {"es_ES", "es"}, {"it_IT", "it"}, {"pt_BR", "pt_BR"}, {"nl_NL", "nl"},
    {"pl_PL", "pl"}, {"sv_SE", "sv"}, {"ru_RU", "ru"}, {"uk_UA", "uk"}, {"ja_JP", "ja"}, {"zh_CN", "zh_CN"}};

// A caption as its control draws it: the characters shaped by the fonts
// that have them, the box each font gives its line.
struct DrawnCaption
{
    QRectF bounds;
    bool everyCharacterHasItsGlyph = true;
};

DrawnCaption drawn(const QString &caption, const QFont &font)
{
    QTextLayout layout(QString(caption).remove(u'&'), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    DrawnCaption shown;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        shown.bounds |= run.boundingRect();
        // Glyph 0 is the box a font draws for a character it lacks.
        shown.everyCharacterHasItsGlyph = shown.everyCharacterHasItsGlyph && !run.glyphIndexes().contains(0);
    }
    return shown;
}

// The placeholders a text fills in, "%1" and the like, in order.
QStringList placeholders(const QString &text)
{
    QStringList found;
    for (const QRegularExpressionMatch &match : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found << match.captured();
    return found;
}

} // namespace

// The language of the user's locale, chosen at start: the window's captions
// and messages in the language Quorvel speaks, and English exactly as the
// code writes it wherever the locale asks for English or a language Quorvel
// lacks.
class TestTranslations : public QObject
{
    Q_OBJECT

    std::unique_ptr<TreeFixture> tree;
    std::unique_ptr<DesktopRecorder> desktop;

    // A start in the locale: the translation chosen and installed as the
    // program does, and the main window loaded.
    struct Start
    {
        explicit Start(const QString &locale)
        {
            QLocale::setDefault(QLocale(locale));
            translation.emplace();
            translation->install();
            window.emplace();
            window->Show();
        }
        ~Start() { QLocale::setDefault(QLocale::system()); }
        std::optional<translations::Translation> translation;
        std::optional<SearchWindow> window;
    };

    static void addLanguages()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        for (const auto &[locale, language] : languages)
            QTest::newRow(locale) << QString::fromLatin1(locale) << QString::fromLatin1(language);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        tree = std::make_unique<TreeFixture>(QStringList{"music/a.m3u"});
        QFile::remove(settings::rememberedLocation());
        desktop = std::make_unique<DesktopRecorder>();
    }
    void cleanup()
    {
        desktop.reset();
        tree.reset();
    }

    void windowSpeaksTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<Captions>("captions");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("promptTitle");
        const QString englishPrompt = QStringLiteral("Select a path to search from and click 'Search'.");
        // Portuguese as written in Portugal and Chinese in traditional
        // characters are not the variants Quorvel has.
        for (const char *locale : {"C", "en_US", "en_GB", "ko_KR", "pt_PT", "zh_TW"})
            QTest::newRow(locale) << QString::fromLatin1(locale) << QString() << english << englishPrompt
                                  << QStringLiteral("Select Path");
        const Captions german{{"Command1", "S&chließen"}, {"cmdSearch", "&Suchen"}, {"cmdExit", "&Beenden"},
                              {"lblCriteria", "Such&kriterien:"}, {"mnuSettings", "Einstellungen"},
                              {"muninstr", "&Anleitung"}, {"mnuPath", "Pfad"}};
        const QString germanPrompt = QStringLiteral("Wählen Sie den Ordner, in dem gesucht werden soll, und klicken Sie auf „Suchen“.");
        for (const char *locale : {"de_DE", "de_AT", "de_CH"})
            QTest::newRow(locale) << QString::fromLatin1(locale) << QStringLiteral("de") << german << germanPrompt
                                  << QStringLiteral("Ordner wählen");
        const Captions french{{"Command1", "&Fermer"}, {"cmdSearch", "&Rechercher"}, {"cmdExit", "&Quitter"},
                              {"lblCriteria", QStringLiteral("&Critères\u00a0:")}, {"mnuSettings", "Paramètres"},
                              {"muninstr", "&Mode d'emploi"}, {"mnuPath", "Chemin"}};
        for (const char *locale : {"fr_FR", "fr_CA", "fr_BE"})
            QTest::newRow(locale) << QString::fromLatin1(locale) << QStringLiteral("fr") << french
                                  << QStringLiteral("Choisissez le dossier où chercher, puis cliquez sur «\u00a0Rechercher\u00a0».")
                                  << QStringLiteral("Choisir le dossier");
    }
    void windowSpeaksTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(Captions, captions);
        QFETCH(QString, prompt);
        QFETCH(QString, promptTitle);
        const Start start(locale);
        QCOMPARE(start.translation->language(), language);
        QCOMPARE(captionsOf(*start.window), captions);
        QCOMPARE(desktop->messages.size(), 1);
        QCOMPARE(desktop->messages[0].text, prompt);
        QCOMPARE(desktop->messages[0].title, promptTitle);
    }

    void messagesSpeakTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("opening");
        QTest::newRow("C") << "C" << "The remembered folder \"<gone>\" cannot be opened.\n\nSelect a path";
        QTest::newRow("de_DE") << "de_DE" << "Der gespeicherte Ordner „<gone>“ kann nicht geöffnet werden.\n\nWählen Sie";
        QTest::newRow("fr_FR") << "fr_FR" << "Le dossier mémorisé «\u00a0<gone>\u00a0» ne peut pas être ouvert.\n\nChoisissez";
        QTest::newRow("ru_RU") << "ru_RU" << "Не удаётся открыть запомненную папку «<gone>».\n\nВыберите";
        QTest::newRow("ja_JP") << "ja_JP" << "記憶されたフォルダー「<gone>」を開けません。\n\n検索するフォルダーを選び";
    }
    void messagesSpeakTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, opening);
        const QString gone = tree->path("gone");
        QVERIFY(settings::writeRemembered(gone, QStringLiteral("*.m3u")));
        const Start start(locale);
        QCOMPARE(desktop->messages.size(), 1);
        QVERIFY2(desktop->messages[0].text.startsWith(QString(opening).replace(QStringLiteral("<gone>"), gone)),
                 qPrintable(desktop->messages[0].text));
    }

    // Each locale finds the file of its language, also where only the
    // language or only the country is given, and no other.
    void languageFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("search");
        QTest::newRow("es_ES") << "es_ES" << "es" << "&Buscar";
        QTest::newRow("es_MX") << "es_MX" << "es" << "&Buscar";
        QTest::newRow("it_IT") << "it_IT" << "it" << "&Cerca";
        QTest::newRow("it_CH") << "it_CH" << "it" << "&Cerca";
        QTest::newRow("pt_BR") << "pt_BR" << "pt_BR" << "&Pesquisar";
        QTest::newRow("pt") << "pt" << "pt_BR" << "&Pesquisar";
        QTest::newRow("nl_NL") << "nl_NL" << "nl" << "&Zoeken";
        QTest::newRow("nl_BE") << "nl_BE" << "nl" << "&Zoeken";
        QTest::newRow("pl_PL") << "pl_PL" << "pl" << "&Szukaj";
        QTest::newRow("sv_SE") << "sv_SE" << "sv" << "&Sök";
        QTest::newRow("sv_FI") << "sv_FI" << "sv" << "&Sök";
        QTest::newRow("ru_RU") << "ru_RU" << "ru" << "&Найти";
        QTest::newRow("ru_UA") << "ru_UA" << "ru" << "&Найти";
        QTest::newRow("uk_UA") << "uk_UA" << "uk" << "&Шукати";
        QTest::newRow("ja_JP") << "ja_JP" << "ja" << "検索(&S)";
        QTest::newRow("zh_CN") << "zh_CN" << "zh_CN" << "搜索(&S)";
        QTest::newRow("zh") << "zh" << "zh_CN" << "搜索(&S)";
        QTest::newRow("zh_TW") << "zh_TW" << "" << "&Search";
        QTest::newRow("pt_PT") << "pt_PT" << "" << "&Search";
    }
    void languageFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(QString, search);
        const Start start(locale);
        QCOMPARE(start.translation->language(), language);
        QCOMPARE(start.window->findChild<QPushButton *>("cmdSearch")->text(), search);
    }

    // Qt's own texts, the message boxes' button and the usage of --help,
    // from Debian's qt6-translations-l10n in the same language; it has no
    // Swedish, so Swedish keeps Qt's English.
    void qtTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("usage");
        QTest::addColumn<QString>("ok");
        QTest::newRow("de_DE") << "de_DE" << "Aufruf: %1" << "OK";
        QTest::newRow("fr_FR") << "fr_FR" << "Utilisation : %1" << "OK";
        QTest::newRow("es_ES") << "es_ES" << "Uso: %1" << "Aceptar";
        QTest::newRow("it_IT") << "it_IT" << "Utilizzo: %1" << "OK";
        QTest::newRow("pt_BR") << "pt_BR" << "Uso: %1" << "OK";
        QTest::newRow("nl_NL") << "nl_NL" << "Gebruik: %1" << "OK";
        QTest::newRow("pl_PL") << "pl_PL" << "Sposób użycia: %1" << "OK";
        QTest::newRow("sv_SE") << "sv_SE" << "Usage: %1" << "OK";
        QTest::newRow("ru_RU") << "ru_RU" << "Использование: %1" << "OK";
        QTest::newRow("uk_UA") << "uk_UA" << "Застосування: %1" << "OK";
        QTest::newRow("ja_JP") << "ja_JP" << "使い方: %1" << "OK";
        QTest::newRow("zh_CN") << "zh_CN" << "用法：%1" << "确定";
        QTest::newRow("en_US") << "en_US" << "Usage: %1" << "OK";
    }
    void qtTextsFollowTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, usage);
        QFETCH(QString, ok);
        const Start start(locale);
        QCOMPARE(QCoreApplication::translate("QCommandLineParser", "Usage: %1"), usage);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), ok);
    }

    // Every caption within its fixed place, in each language, drawn by a
    // font that has its characters (Japanese and Chinese need one of their
    // own). The test runs again at 150%.
    void captionsFitTheirPlaces_data()
    {
        addLanguages();
        QTest::newRow("en_US") << QStringLiteral("en_US") << QString();
    }
    void captionsFitTheirPlaces()
    {
        QFETCH(QString, locale);
        const Start start(locale);
        start.window->findChild<QAction *>("mnuPath")->trigger();
        const Captions captions = captionsOf(*start.window);
        for (const char *name : {"Command1", "cmdSearch", "cmdExit", "lblCriteria"}) {
            const QWidget *control = start.window->findChild<QWidget *>(name);
            QVERIFY2(control->sizeHint().width() <= control->width(),
                     qPrintable(QStringLiteral("%1 needs %2, has %3").arg(name).arg(control->sizeHint().width()).arg(control->width())));
            const DrawnCaption shown = drawn(captions[name], control->font());
            QVERIFY2(shown.bounds.height() <= control->height(),
                     qPrintable(QStringLiteral("%1 needs %2 high, has %3").arg(name).arg(shown.bounds.height()).arg(control->height())));
        }
        // The menu bar draws the menu's title, the menu its items.
        const QMenu *menu = start.window->findChild<QMenu *>("mnuSettings");
        for (auto caption = captions.begin(); caption != captions.end(); ++caption) {
            const QWidget *control = start.window->findChild<QWidget *>(caption.key());
            const QWidget *shownBy = control == menu ? start.window->menuBar() : control ? control : menu;
            QVERIFY2(drawn(caption.value(), shownBy->font()).everyCharacterHasItsGlyph, qPrintable(caption.value()));
        }
    }

    // A translation gives an access key to the captions that have one in
    // English, and no two captions seen together share one (English's
    // Close and Criteria do, as the window has always had them).
    void accessKeysAreUnique_data() { addLanguages(); }
    void accessKeysAreUnique()
    {
        QFETCH(QString, locale);
        const Start start(locale);
        const Captions translated = captionsOf(*start.window);
        for (const QStringList &scope : keyScopes) {
            for (const QString &name : scope) {
                QCOMPARE(accessKey(translated[name]).isNull(), accessKey(english[name]).isNull());
                for (const QString &other : scope) {
                    if (other != name && !accessKey(translated[name]).isNull())
                        QVERIFY2(accessKey(translated[other]) != accessKey(translated[name]),
                                 qPrintable(translated[name] + QStringLiteral(", ") + translated[other]));
                }
            }
        }
    }

    // Nothing left unfinished, every text the code has translated, and
    // each translation fills in what its text fills in and keeps its access
    // key.
    void everyTextIsTranslated_data() { addLanguages(); }
    void everyTextIsTranslated()
    {
        QFETCH(QString, language);
        QFile file(QStringLiteral(QUORVEL_TRANSLATIONS_DIR "/quorvel_%1.ts").arg(language));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader ts(&file);
        int translations = 0;
        QString source;
        while (!ts.atEnd()) {
            if (ts.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (ts.name() == u"source")
                source = ts.readElementText();
            if (ts.name() != u"translation")
                continue;
            const QString type = ts.attributes().value(QLatin1String("type")).toString();
            QVERIFY2(type.isEmpty(), qPrintable(type));
            const QString translation = ts.readElementText();
            QVERIFY2(!translation.isEmpty(), qPrintable(source));
            QCOMPARE(placeholders(translation), placeholders(source));
            QCOMPARE(accessKey(translation).isNull(), accessKey(source).isNull());
            ++translations;
        }
        QVERIFY(!ts.hasError());
        QVERIFY(translations >= 26);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
