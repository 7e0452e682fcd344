/*
 * Tests the mount-table code: parsing lines into a source, mount point and type with their octal
 * escapes decoded, telling kernel-only file system types from the rest, choosing which mount
 * points are listed as drives or as virtual views, and finding the mount point that holds a path,
 * both on strings and on raw bytes. Every drive case is fed a mount table built in memory over a
 * temporary folder. Only the last case reads the machine's own table, and it also swaps the mount
 * source out and back.
 */
#include "filesystem/PathRules.h"
#include "filesystem/Volumes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace filesystem;
using namespace Qt::StringLiterals;

namespace {
// QStringList prints both sides when a comparison fails.
QStringList listOf(const std::vector<QString> &texts)
{
    return QStringList(texts.begin(), texts.end());
}
} // namespace

class TestVolumes : public QObject
{
    Q_OBJECT

private:
    // Holds the mount points the table names; by default QTemporaryDir removes it with its
    // contents when the test object is destroyed.
    QTemporaryDir m_dir;

    // Builds the path from the same base the mount table spells out, so expected lists compare as
    // plain strings.
    QString at(const QString &name) const { return m_dir.path() + u'/' + name; }

    // A machine with a root disk, two data volumes, network shares, a
    // package image, in-memory file systems, the kernel's views and a bind
    // mount of a single file.
    QByteArray mountTable() const
    {
        const QByteArray base = QFile::encodeName(m_dir.path());
        // The doubled backslash in the C++ source leaves \040 in the table, the escape for a
        // blank, which must come back as the folder "usb stick". /dev/sdb1 on data appears twice,
        // "gone" is never created, and "hosts" is a file rather than a folder.
        return "/dev/vda1 / ext4 rw,relatime 0 0\n"
               "proc /proc proc rw 0 0\n"
               "sysfs /sys sysfs rw 0 0\n"
               "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
               "tmpfs /run tmpfs rw 0 0\n"
               "/dev/sdb1 " + base + "/data ext4 rw 0 0\n"
               "/dev/sdc1 " + base + "/usb\\040stick vfat rw 0 0\n"
               "server:/export " + base + "/nfs nfs4 rw 0 0\n"
               "//host/share " + base + "/smb cifs rw 0 0\n"
               "me@host: " + base + "/ssh fuse.sshfs rw 0 0\n"
               "/dev/loop0 " + base + "/snap squashfs ro 0 0\n"
               "overlay " + base + "/overlay overlay rw 0 0\n"
               "tmpfs " + base + "/tmpfs tmpfs rw 0 0\n"
               "/dev/vda1 " + base + "/hosts ext4 rw 0 0\n"
               "/dev/sdb1 " + base + "/data ext4 rw 0 0\n"
               "/dev/sdd1 " + base + "/gone ext4 rw 0 0\n"
               "/etc/auto.misc /misc autofs rw 0 0\n";
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Every mount point but "gone" is made, so one listed drive has nothing on disk at all.
        for (const char *folder : {"data", "usb stick", "nfs", "smb", "ssh", "snap", "overlay", "tmpfs"})
            QVERIFY(QDir(m_dir.path()).mkdir(QString::fromUtf8(folder)));
        // Opening for writing creates the empty file that the single-file bind mount at "hosts"
        // names.
        QFile hosts(at(QStringLiteral("hosts")));
        QVERIFY(hosts.open(QIODevice::WriteOnly));
    }

    void parsesFields_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<QString>("fsType");
        QTest::newRow("plain") << QByteArray("/dev/sda1 /home ext4 rw 0 0") << "/dev/sda1" << "/home" << "ext4";
        // \040 is octal 32, a blank; the next rows decode 011 to a tab, 012 to a newline and 134
        // to a backslash.
        QTest::newRow("blank") << QByteArray("/dev/sdb1 /media/USB\\040Stick vfat rw 0 0") << "/dev/sdb1" << "/media/USB Stick" << "vfat";
        QTest::newRow("tab") << QByteArray("/dev/sdb1 /mnt/a\\011b ext4 rw 0 0") << "/dev/sdb1" << "/mnt/a\tb" << "ext4";
        QTest::newRow("newline") << QByteArray("/dev/sdb1 /mnt/a\\012b ext4 rw 0 0") << "/dev/sdb1" << "/mnt/a\nb" << "ext4";
        QTest::newRow("backslash") << QByteArray("/dev/sdb1 /mnt/a\\134b ext4 rw 0 0") << "/dev/sdb1" << "/mnt/a\\b" << "ext4";
        QTest::newRow("escaped source") << QByteArray("//host/my\\040share /mnt/s cifs rw 0 0") << "//host/my share" << "/mnt/s" << "cifs";
        // The digit 8 is not octal, so \08 is kept as written, as is a lone backslash at the end
        // of a field.
        QTest::newRow("not octal") << QByteArray("/dev/sdb1 /mnt/a\\08 ext4 rw 0 0") << "/dev/sdb1" << "/mnt/a\\08" << "ext4";
        QTest::newRow("backslash at end") << QByteArray("/dev/sdb1 /mnt/a\\ ext4 rw 0 0") << "/dev/sdb1" << "/mnt/a\\" << "ext4";
        QTest::newRow("utf-8") << QByteArray("/dev/sdb1 /media/Bücher ext4 rw 0 0") << "/dev/sdb1" << "/media/Bücher" << "ext4";
        // Octal 351 is the byte 0xE9, not valid UTF-8 on its own; it is expected as the single
        // code unit 0xDC00 plus the byte, 0xDCE9.
        QTest::newRow("not utf-8") << QByteArray("/dev/sdb1 /mnt/\\351 ext4 rw 0 0") << "/dev/sdb1"
                                   << u"/mnt/"_s + QChar(char16_t(0xDCE9)) << "ext4";
    }

    void parsesFields()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, source);
        QFETCH(QString, mountPoint);
        QFETCH(QString, fsType);
        // Each row gets a trailing newline, as a line read from the real table has.
        const std::vector<Volume> mounts = parseMountTable(line + '\n');
        QCOMPARE(mounts.size(), size_t(1));
        QCOMPARE(mounts[0].source, source);
        QCOMPARE(mounts[0].mountPoint, mountPoint);
        QCOMPARE(mounts[0].fsType, fsType);
    }

    void skipsIncompleteLines()
    {
        // Blank lines and a line with only two fields are dropped, and the last line is read
        // though no newline ends it.
        const std::vector<Volume> mounts = parseMountTable("\n/dev/sda1 /\n\nproc /proc proc rw 0 0");
        QCOMPARE(mounts.size(), size_t(1));
        QCOMPARE(mounts[0].mountPoint, QStringLiteral("/proc"));
    }

    void virtualTypes_data()
    {
        QTest::addColumn<QString>("fsType");
        QTest::addColumn<bool>("isVirtual");
        // The second list, with tmpfs, overlay, squashfs and autofs among ordinary disk and
        // network types, must not count as virtual.
        for (const char *type : {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs", "debugfs",
                                 "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs", "configfs", "fusectl",
                                 "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "selinuxfs", "ramfs"})
            QTest::newRow(type) << QString::fromUtf8(type) << true;
        for (const char *type : {"ext4", "xfs", "btrfs", "vfat", "ntfs3", "nfs4", "cifs", "tmpfs", "overlay", "squashfs", "fuse.sshfs",
                                 "autofs"})
            QTest::newRow(type) << QString::fromUtf8(type) << false;
    }

    void virtualTypes()
    {
        QFETCH(QString, fsType);
        QFETCH(bool, isVirtual);
        QCOMPARE(isVirtualFileSystem(fsType), isVirtual);
    }

    // Taken from the mount table alone: whether each can be opened is
    // looked at on another thread (the drive list's own test).
    void drivesAreRealVolumes()
    {
        // "/" comes first, then the rest in name order, each once although data is listed twice.
        // The kernel views, /run, the squashfs, overlay and tmpfs mounts and the autofs at /misc
        // are left out, while gone, which has no folder, and hosts, a file, stay in.
        const std::vector<QString> expected = {QStringLiteral("/"), at(QStringLiteral("data")), at(QStringLiteral("gone")),
                                               at(QStringLiteral("hosts")), at(QStringLiteral("nfs")),
                                               at(QStringLiteral("smb")), at(QStringLiteral("ssh")),
                                               at(QStringLiteral("usb stick"))};
        QCOMPARE(listOf(driveMountPoints(parseMountTable(mountTable()))), listOf(expected));
    }

    // Mount points that do not exist here stand in for volumes whose
    // server or disk does not answer: any look at them on disk would fail,
    // so each one listed was taken from the mount table alone.
    void volumesAreNotLookedAtOnDisk_data()
    {
        QTest::addColumn<QString>("fsType");
        for (const char *type : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "sshfs", "9p", "ceph", "fuse.ceph",
                                 "glusterfs", "fuse.glusterfs", "afs", "davfs", "fuse.davfs2", "lustre"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }
    void volumesAreNotLookedAtOnDisk()
    {
        QFETCH(QString, fsType);
        const QString unanswered = at(QStringLiteral("unanswered"));
        QVERIFY(!QFileInfo::exists(unanswered));
        // A root line, a network mount of the row's type at a missing path, and a local disk whose
        // mount point is also missing; all three must be listed.
        const QByteArray table = "/dev/vda1 / ext4 rw 0 0\nserver:/x " + QFile::encodeName(unanswered) + ' '
            + fsType.toLatin1() + " rw 0 0\n/dev/sdz1 " + QFile::encodeName(at(QStringLiteral("local-gone")))
            + " ext4 rw 0 0\n";
        // The table gives unanswered before local-gone; the expected list is in name order
        // instead.
        const std::vector<QString> expected = {QStringLiteral("/"), at(QStringLiteral("local-gone")), unanswered};
        QCOMPARE(listOf(driveMountPoints(parseMountTable(table))), listOf(expected));
    }

    void rootComesFirstEvenWhenListedLateOrMissing()
    {
        // A table with no root line still yields "/" first; an overlay on "/" listed last neither
        // repeats it nor moves it.
        const QByteArray data = "/dev/sdb1 " + QFile::encodeName(at(QStringLiteral("data"))) + " ext4 rw 0 0\n";
        const std::vector<QString> expected = {QStringLiteral("/"), at(QStringLiteral("data"))};
        QCOMPARE(listOf(driveMountPoints(parseMountTable(data))), listOf(expected));
        QCOMPARE(listOf(driveMountPoints(parseMountTable(data + "overlay / overlay rw 0 0\n"))), listOf(expected));
    }

    void volumeHolding_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("volume");
        QTest::newRow("root itself") << "/" << "/";
        QTest::newRow("under root") << "/home/me" << "/";
        QTest::newRow("mount point itself") << "/mnt/a" << "/mnt/a";
        QTest::newRow("inside mount") << "/mnt/a/x/y" << "/mnt/a";
        // A prefix counts only when it ends at a slash, so /mnt/a does not hold /mnt/ab.
        QTest::newRow("name sharing a prefix") << "/mnt/ab" << "/";
        // Of the mount points that hold a path, the longest wins: /mnt/a/b over /mnt/a and "/".
        QTest::newRow("nested mount") << "/mnt/a/b/c" << "/mnt/a/b";
        QTest::newRow("sibling of nested") << "/mnt/a/bc" << "/mnt/a";
        QTest::newRow("blank in name") << "/media/usb stick/music" << "/media/usb stick";
    }

    void volumeHolding()
    {
        QFETCH(QString, path);
        QFETCH(QString, volume);
        const std::vector<QString> drives = {QStringLiteral("/"), QStringLiteral("/mnt/a"), QStringLiteral("/mnt/a/b"),
                                             QStringLiteral("/media/usb stick")};
        QCOMPARE(filesystem::volumeHolding(drives, path), volume);
    }

    // The same rule on the bytes a search reads by, for any mount table.
    void mountPointHolding_data() { volumeHolding_data(); }
    void mountPointHolding()
    {
        QFETCH(QString, path);
        QFETCH(QString, volume);
        // The \040 must be decoded before matching; left as is, /media/usb stick/music would fall
        // back to "/".
        const MountPoints points(parseMountTable("/dev/sda1 / ext4 rw 0 0\n"
                                                 "/dev/sdb1 /mnt/a ext4 rw 0 0\n"
                                                 "server:/b /mnt/a/b nfs rw 0 0\n"
                                                 "/dev/sdc1 /media/usb\\040stick vfat rw 0 0\n"));
        QCOMPARE(points.holding(path.toUtf8()), volume.toUtf8());
        // holdingEntry starts from the mount point found for the parent and must reach the same
        // answer as the full look-up.
        const QByteArray parentMount = points.holding(posix_paths::parent(path).toUtf8());
        QCOMPARE(points.holdingEntry(path.toUtf8(), parentMount), volume.toUtf8());
    }

    void virtualMountPointsAreTheKernelViews()
    {
        // Only the proc, sysfs and cgroup2 mounts are expected; tmpfs at /run and the autofs at
        // /misc are not among them.
        const std::vector<QString> expected = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/sys/fs/cgroup")};
        QCOMPARE(listOf(virtualMountPoints(parseMountTable(mountTable()))), listOf(expected));
    }

    void currentMountsReadsTheSystemUnlessReplaced()
    {
        // The real table is read first; it must hold at least the root.
        const std::vector<Volume> system = currentMounts();
        QVERIFY(std::any_of(system.begin(), system.end(), [](const Volume &v) { return v.mountPoint == u"/"; }));

        // While a source is set, currentMounts returns what the source gives; setting nullptr goes
        // back to the system table, checked by the count of the first read.
        setMountSourceForTesting([this] { return parseMountTable(mountTable()); });
        QCOMPARE(currentMounts().size(), parseMountTable(mountTable()).size());
        setMountSourceForTesting(nullptr);
        QCOMPARE(currentMounts().size(), system.size());
    }
};

QTEST_APPLESS_MAIN(TestVolumes)
#include "tst_volumes.moc"
