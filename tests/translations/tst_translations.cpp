#include "support/TreeFixture.h"
#include "support/WindowFixture.h"
#include "translations/Translation.h"

#include <QMenu>
#include <QStandardPaths>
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

} // namespace

// The language of the user's locale, chosen at start: the window's captions
// and messages in German or French, and English exactly as the code writes
// it wherever the locale asks for English or a language Quorvel lacks.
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
        for (const char *locale : {"de_DE", "fr_FR"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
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
        for (const char *locale : {"C", "en_US", "en_GB", "es_ES", "ja_JP"})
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

    // Every caption within its fixed place, in each language.
    void captionsFitTheirPlaces_data()
    {
        addLanguages();
        QTest::newRow("en_US") << QStringLiteral("en_US");
    }
    void captionsFitTheirPlaces()
    {
        QFETCH(QString, locale);
        const Start start(locale);
        start.window->findChild<QAction *>("mnuPath")->trigger();
        for (const char *name : {"Command1", "cmdSearch", "cmdExit", "lblCriteria"}) {
            const QWidget *control = start.window->findChild<QWidget *>(name);
            QVERIFY2(control->sizeHint().width() <= control->width(),
                     qPrintable(QStringLiteral("%1 needs %2, has %3").arg(name).arg(control->sizeHint().width()).arg(control->width())));
        }
    }

    // An access key unique among its neighbours in English stays unique in
    // the translation.
    void accessKeysStayUnique_data() { addLanguages(); }
    void accessKeysStayUnique()
    {
        QFETCH(QString, locale);
        const Start start(locale);
        const Captions translated = captionsOf(*start.window);
        for (const QStringList &scope : keyScopes) {
            for (const QString &name : scope) {
                auto sharing = [&scope, &name](const Captions &captions) {
                    return std::count_if(scope.begin(), scope.end(), [&](const QString &other) {
                        return other != name && accessKey(captions[other]) == accessKey(captions[name]);
                    });
                };
                QCOMPARE(accessKey(translated[name]).isNull(), accessKey(english[name]).isNull());
                if (!accessKey(english[name]).isNull() && sharing(english) == 0)
                    QVERIFY2(sharing(translated) == 0, qPrintable(translated[name]));
            }
        }
    }

    // Nothing left unfinished, and every text the code has, translated.
    void everyTextIsTranslated_data() { addLanguages(); }
    void everyTextIsTranslated()
    {
        QFETCH(QString, locale);
        QFile file(QStringLiteral(QUORVEL_TRANSLATIONS_DIR "/quorvel_%1.ts").arg(locale.left(2)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader ts(&file);
        int translations = 0;
        while (!ts.atEnd()) {
            if (ts.readNext() != QXmlStreamReader::StartElement || ts.name() != u"translation")
                continue;
            const QString type = ts.attributes().value(QLatin1String("type")).toString();
            QVERIFY2(type.isEmpty(), qPrintable(type));
            QVERIFY(!ts.readElementText().isEmpty());
            ++translations;
        }
        QVERIFY(!ts.hasError());
        QVERIFY(translations >= 26);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
