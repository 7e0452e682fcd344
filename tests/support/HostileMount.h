#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <unistd.h>

// A FUSE file system that behaves like a hostile disk, served for as long as
// this object lives by hostile_fs.py beside this header (its opening comment
// lists the behaviours). `tree` is as TreeFixture's: "a/" is a folder,
// "a/b.m3u" an empty file. `folders` maps a folder ("." is the root) to its
// behaviours, e.g. {{"stuck", QJsonObject{{"stall", "readdir"}}}}.
//
// Tests first QSKIP with unavailableReason() when it is not empty. Whatever
// happens to the test or to the daemon, nothing stays mounted once this
// object is gone; a call held by a stall ends then too.
class HostileMount
{
public:
    explicit HostileMount(const QStringList &tree, const QJsonObject &folders = {})
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("mount"));
        QDir(m_dir.path()).mkpath(QStringLiteral("control"));
        const QJsonObject config{{"control", controlPath()},
                                 {"parent", qint64(::getpid())},
                                 {"tree", QJsonArray::fromStringList(tree)},
                                 {"folders", folders}};
        QFile configFile(m_dir.filePath(QStringLiteral("config.json")));
        configFile.open(QIODevice::WriteOnly);
        configFile.write(QJsonDocument(config).toJson());
        configFile.close();

        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // Isolated, so that no PYTHONPATH or user packages of the machine
        // change which fusepy is loaded.
        m_process.start(python(), {"-I", script(), root(), configFile.fileName()});
        const QString mounted = controlFile(QStringLiteral("mounted"));
        m_live = QTest::qWaitFor(
                     [&] { return QFileInfo::exists(mounted) || m_process.state() == QProcess::NotRunning; },
                     startTimeoutMs)
            && m_process.state() == QProcess::Running;
        if (!m_live)
            m_error = QStringLiteral("%1 did not mount %2: %3")
                          .arg(script(), root(), QString::fromLocal8Bit(m_process.readAll()));
    }

    ~HostileMount()
    {
        // The daemon ends held calls and unmounts itself on SIGTERM; killing
        // it is for one that no longer answers.
        m_process.terminate();
        if (!m_process.waitForFinished(stopTimeoutMs)) {
            m_process.kill();
            m_process.waitForFinished(stopTimeoutMs);
        }
        const QList<QStringList> unmounts{{"fusermount3", "-u", "-z"}, {"fusermount", "-u", "-z"}, {"umount", "-l"}};
        for (const QStringList &unmount : unmounts) {
            if (!isMounted(root()))
                break;
            QProcess::execute(unmount.first(), unmount.mid(1) << root());
        }
    }

    HostileMount(const HostileMount &) = delete;
    HostileMount &operator=(const HostileMount &) = delete;

    bool isLive() const { return m_live; }
    QString error() const { return m_error; }
    qint64 processId() const { return m_process.processId(); }

    QString root() const { return m_dir.filePath(QStringLiteral("mount")); }
    QString path(const QString &relative) const { return root() + '/' + relative; }

    // Ends the folder's stall or late failure now, and every later one.
    void release(const QString &folder) const
    {
        QFile(controlFile("release-" + QString::fromLatin1(QUrl::toPercentEncoding(folder))))
            .open(QIODevice::WriteOnly);
    }

    // Puts a file ("music/b.m3u") or a folder ("music/new/") into the tree,
    // its folder's times unchanged; true once the mount shows it.
    bool add(const QString &entry) const
    {
        QFile(controlFile("add-" + QString::fromLatin1(QUrl::toPercentEncoding(entry))))
            .open(QIODevice::WriteOnly);
        return QTest::qWaitFor([&] { return QFileInfo::exists(path(entry)); }, startTimeoutMs);
    }

    // opendir calls on the folder so far.
    int opened(const QString &folder) const { return count(folder, QStringLiteral("opened")); }
    // Listings of the folder begun so far: readdir from its start.
    int listed(const QString &folder) const { return count(folder, QStringLiteral("listed")); }
    // Calls on the folder that a stall or a late failure holds right now.
    int waiting(const QString &folder) const { return count(folder, QStringLiteral("waiting")); }

    static bool isMounted(const QString &mountPoint)
    {
        QFile mounts(QStringLiteral("/proc/self/mounts"));
        if (!mounts.open(QIODevice::ReadOnly))
            return false;
        const QByteArray wanted = QFile::encodeName(mountPoint);
        for (const QByteArray &line : mounts.readAll().split('\n')) {
            if (line.split(' ').value(1) == wanted)
                return true;
        }
        return false;
    }

    // Empty when FUSE works here; otherwise why not, for QSKIP.
    static QString unavailableReason()
    {
        static const QString reason = probe();
        return reason;
    }

private:
    static constexpr int startTimeoutMs = 20000;
    static constexpr int stopTimeoutMs = 10000;

    static QString python() { return QStringLiteral("/usr/bin/python3"); }
    static QString script() { return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/hostile_fs.py"; }

    static QString probe()
    {
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return QStringLiteral("/dev/fuse is missing or not usable");
        if (!QFileInfo(python()).isExecutable())
            return python() + " is missing";
        if (QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty())
            return QStringLiteral("fusermount3 is missing");
        QProcess import;
        import.setProcessChannelMode(QProcess::MergedChannels);
        import.start(python(), {"-I", "-c", "import pyfuse3"});
        if (!import.waitForFinished(startTimeoutMs) || import.exitStatus() != QProcess::NormalExit
            || import.exitCode() != 0)
            return "pyfuse3 cannot be loaded: " + QString::fromLocal8Bit(import.readAll());
        const HostileMount trial({QStringLiteral("probe/")});
        if (!trial.isLive())
            return "a trial mount failed: " + trial.error();
        if (!QFileInfo(trial.path(QStringLiteral("probe"))).isDir())
            return QStringLiteral("a trial mount does not show its folder");
        return {};
    }

    QString controlPath() const { return m_dir.filePath(QStringLiteral("control")); }
    QString controlFile(const QString &name) const { return controlPath() + '/' + name; }

    int count(const QString &folder, const QString &what) const
    {
        QFile counts(controlFile(QStringLiteral("counts.json")));
        if (!counts.open(QIODevice::ReadOnly))
            return 0;
        return QJsonDocument::fromJson(counts.readAll()).object().value(folder).toObject().value(what).toInt();
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    bool m_live = false;
    QString m_error;
};
