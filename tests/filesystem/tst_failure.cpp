/*
 * Checks that a Failure carries its number and the text for it, and maps errno values onto the few
 * numbers the program reports. For each row, standardDescription, description() and what() must
 * all give the same text. A number with no text of its own still gets a text that names it.
 */
#include "filesystem/Failure.h"

#include <QTest>

#include <cerrno>

using namespace filesystem;

class TestFailure : public QObject
{
    Q_OBJECT

private slots:
    void description_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("out of memory") << 7 << "Out of memory";
        QTest::newRow("device unavailable") << 68 << "Device unavailable";
        QTest::newRow("permission denied") << 70 << "Permission denied";
        QTest::newRow("path not found") << 76 << "Path not found";
    }

    void description()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(standardDescription(number), text);
        const Failure failure(number);
        QCOMPARE(failure.number(), number);
        QCOMPARE(failure.description(), text);
        QCOMPARE(QString::fromUtf8(failure.what()), text);
    }

    void unknownNumberIsNamed()
    {
        const QString text = standardDescription(12345);
        QVERIFY(!text.isEmpty());
        QVERIFY(text.contains(u"12345"));
    }

    void fromErrno_data()
    {
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("number");
        // Errors of a missing path, including a step that is no folder, an overlong name and a
        // link loop, all become 76. Permission errors become 70, device and I/O errors 68, and
        // ENOMEM 7.
        QTest::newRow("ENOENT") << ENOENT << 76;
        QTest::newRow("ENOTDIR") << ENOTDIR << 76;
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 76;
        QTest::newRow("ELOOP") << ELOOP << 76;
        QTest::newRow("EACCES") << EACCES << 70;
        QTest::newRow("EPERM") << EPERM << 70;
        QTest::newRow("ENXIO") << ENXIO << 68;
        QTest::newRow("ENODEV") << ENODEV << 68;
        QTest::newRow("EIO") << EIO << 68;
        QTest::newRow("ENOMEDIUM") << ENOMEDIUM << 68;
        QTest::newRow("ESTALE") << ESTALE << 68;
        QTest::newRow("ENOMEM") << ENOMEM << 7;
    }

    void fromErrno()
    {
        QFETCH(int, err);
        QFETCH(int, number);
        QCOMPARE(failureFromErrno(err).number(), number);
    }
};

QTEST_APPLESS_MAIN(TestFailure)
#include "tst_failure.moc"
