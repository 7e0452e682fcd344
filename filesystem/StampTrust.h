#pragma once

#include <sys/types.h>

namespace filesystem {

class OpenFolder;
struct FolderStamp;

// Whether a folder's stamp may stand for its entries: on the file systems
// of local disks, whose own driver moves a folder's times with every change
// of its entries (ext2/3/4, xfs, btrfs, tmpfs, f2fs and the like), an
// unchanged stamp means an unchanged folder. On FUSE and network file
// systems the times are what a daemon or a server says, if it moves them
// at all, so a listing read there is never used again.
//
// Asked only of a folder whose earlier listing would be used again (one
// fstatfs, as dear as the folder's fstat); the answer for the last device
// asked is kept. One per reader thread, or per call: not shared.
class StampTrust
{
public:
    bool trusts(const OpenFolder &folder, const FolderStamp &stamp);

private:
    bool m_known = false;
    dev_t m_device = 0;
    bool m_trusted = false;
};

} // namespace filesystem
