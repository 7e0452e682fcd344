/*
 * Decides whether a folder's stamp can stand for its entries. It runs one fstatfs on the open
 * folder and looks for the file system type in a fixed list of local-disk types. The answer is
 * kept until a stamp from another device is asked about.
 */
#include "filesystem/StampTrust.h"

#include "filesystem/FolderSnapshot.h"
#include "filesystem/OpenFolder.h"

#include <algorithm>
#include <array>
#include <linux/magic.h>
#include <sys/vfs.h>

namespace filesystem {

namespace {

constexpr unsigned long bcachefsMagic = 0xca451a4e;
constexpr unsigned long jfsMagic = 0x3153464a;
constexpr unsigned long zfsMagic = 0x2fc12fc1;

bool keepsStampsItself(int folderFd)
{
    static constexpr std::array<unsigned long, 10> localDisks = {
        EXT4_SUPER_MAGIC, // ext2 and ext3 too
        XFS_SUPER_MAGIC,  BTRFS_SUPER_MAGIC, TMPFS_MAGIC,   F2FS_SUPER_MAGIC, REISERFS_SUPER_MAGIC,
        NILFS_SUPER_MAGIC, jfsMagic,         bcachefsMagic, zfsMagic,
    };
    struct statfs system;
    // A failed fstatfs counts as untrusted, so the earlier listing is not used again.
    if (::fstatfs(folderFd, &system) != 0)
        return false;
    return std::find(localDisks.begin(), localDisks.end(), static_cast<unsigned long>(system.f_type)) != localDisks.end();
}

} // namespace

bool StampTrust::trusts(const OpenFolder &folder, const FolderStamp &stamp)
{
    // Only the last device is kept: folders on devices A, B, A cost three fstatfs calls, and A, A,
    // B cost two.
    if (!m_known || m_device != stamp.identity.device) {
        m_trusted = keepsStampsItself(folder.fd());
        m_device = stamp.identity.device;
        m_known = true;
    }
    return m_trusted;
}

} // namespace filesystem
