/*
 * Table test of process::nameForMessage. Short names pass through unchanged. Longer ones keep
 * their start and end around an ellipsis, never splitting a surrogate pair. Control characters are
 * shown as Unicode control pictures.
 */
#include "process/MessageText.h"

#include <QTest>

using process::longestNameShown;
using process::nameForMessage;

class TestMessageText : public QObject
{
    Q_OBJECT

private slots:
    void namesAsMessagesShowThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Head, ellipsis and tail add up to longestNameShown. "head + mm + tail" is one unit
        // longer than that, so it is the first name that gets cut.
        const QString head(longestNameShown / 2, u'a');
        const QString tail(longestNameShown / 2 - 1, u'z');
        const QString pair = QString::fromUcs4(U"\U0001F3B5");
        QTest::newRow("short") << QStringLiteral("/home/ann/Music") << QStringLiteral("/home/ann/Music");
        QTest::newRow("exactly the most shown") << QString(longestNameShown, u'x') << QString(longestNameShown, u'x');
        QTest::newRow("one more: start and end kept") << head + QStringLiteral("mm") + tail << head + u'…' + tail;
        QTest::newRow("10 MB") << head + QString(10'000'000, u'm') + tail << head + u'…' + tail;
        // A character outside the basic plane is two units; it is kept or
        // left out whole, never cut in half.
        QTest::newRow("pair across the end of the start")
            << head.left(head.size() - 1) + pair + QString(300, u'm') + tail << head.left(head.size() - 1) + u'…' + tail;
        // The pair is kept whole, so the end part here spans one unit more than tail.
        QTest::newRow("pair across the start of the end")
            << head + QString(300, u'm') + pair + tail.mid(1) << head + u'…' + pair + tail.mid(1);
        // NUL, line feed, tab and delete are mapped to U+2400, U+240A, U+2409 and U+2421.
        QTest::newRow("NUL") << QStringLiteral("/music") + QChar(u'\0') + u'x' << QStringLiteral("/music\u2400x");
        QTest::newRow("line break and tab") << QStringLiteral("a\nb\tc") << QStringLiteral("a\u240Ab\u2409c");
        QTest::newRow("delete") << QStringLiteral("a\x7F") << QStringLiteral("a\u2421");
    }
    void namesAsMessagesShowThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(nameForMessage(name), shown);
    }
};

// The function under test needs no application object.
QTEST_APPLESS_MAIN(TestMessageText)
#include "tst_messagetext.moc"
