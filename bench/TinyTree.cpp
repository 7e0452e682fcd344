#include "TinyTree.h"

#include "TreeWriter.h"

namespace {

enum class Kind { Folder, File, Link, Pipe };

struct Entry
{
    Kind kind;
    const char *path;
    bool reported = false; // by a correct finder of "*.m3u"
    const char *target = nullptr;
};

// Parents come before their contents. Reported: visible regular files, and
// visible links to regular files, whose own name ends in ".m3u" in any case.
const Entry tinyTree[] = {
    {Kind::File, "a.M3U", true},
    {Kind::File, "B.m3u", true},
    {Kind::File, "c.m3u", true},
    {Kind::File, "notes.txt"},
    {Kind::File, "song.mp3"},
    {Kind::File, "list.m3u8"},       // a longer extension is another extension
    {Kind::File, "list.m3ux"},
    {Kind::File, "m3u"},             // no dot
    {Kind::File, "archive.m3u.bak"}, // the extension is the last one
    {Kind::File, ".hidden.m3u"},     // hidden file
    {Kind::File, ".m3u"},            // hidden file that is all extension
    {Kind::Pipe, "pipe.m3u"},        // not a regular file; opening it would block

    {Kind::Folder, "Music"},
    {Kind::File, "Music/Mix.m3u", true},
    {Kind::File, "Music/MIX.M3U", true}, // a second file: names differ by case only
    {Kind::Folder, "Music/Empty"},
    {Kind::Folder, "Music/Artist One"},
    {Kind::Folder, "Music/Artist One/Album (2001)"},
    {Kind::File, "Music/Artist One/Album (2001)/01 - Intro.mp3"},
    {Kind::File, "Music/Artist One/Album (2001)/02 - Song.flac"},
    {Kind::File, "Music/Artist One/Album (2001)/cover.jpg"},
    {Kind::File, "Music/Artist One/Album (2001)/Album.M3u", true},
    {Kind::File, "Music/Artist One/Album (2001)/._Album.m3u"}, // hidden file
    {Kind::Folder, "Music/Deep"},
    {Kind::Folder, "Music/Deep/1"},
    {Kind::Folder, "Music/Deep/1/2"},
    {Kind::Folder, "Music/Deep/1/2/3"},
    {Kind::Folder, "Music/Deep/1/2/3/4"},
    {Kind::Folder, "Music/Deep/1/2/3/4/5"},
    {Kind::File, "Music/Deep/1/2/3/4/5/deep.m3U", true},
    {Kind::File, "Music/Deep/1/2/3/4/5/readme.txt"},

    {Kind::Folder, "Playlists.m3u"}, // a folder whose name matches is walked, not reported
    {Kind::File, "Playlists.m3u/inside.m3u", true},
    {Kind::Folder, "spaced name"},
    {Kind::File, "spaced name/with space.m3u", true},
    {Kind::Folder, "Caf\u00e9"}, // UTF-8 names
    {Kind::File, "Caf\u00e9/Cr\u00e8me.m3u", true},

    {Kind::Folder, ".hidden"}, // hidden folder: nothing inside is reported
    {Kind::File, ".hidden/secret.m3u"},
    {Kind::Folder, ".hidden/sub"},
    {Kind::File, ".hidden/sub/also.M3U"},
    {Kind::Folder, ".config.m3u"}, // hidden folder with a matching name
    {Kind::File, ".config.m3u/x.m3u"},

    {Kind::Folder, "links"},
    {Kind::Link, "links/to-music", false, "../Music"},      // folder link: not followed
    {Kind::Link, "links/loop", false, ".."},                // folder link back up: not followed
    {Kind::Link, "links/dirlink.m3u", false, "../Music"},   // folder link with a matching name
    {Kind::Link, "links/linked.m3u", true, "../c.m3u"},     // link to a matching file
    {Kind::Link, "links/chain.m3u", true, "linked.m3u"},    // link to a link to a file
    {Kind::Link, "links/alias.M3U", true, "../notes.txt"},  // the link's own name counts
    {Kind::Link, "links/named.txt", false, "../c.m3u"},     // ... so this one does not match
    {Kind::Link, "links/into-hidden.m3u", true, "../.hidden/secret.m3u"}, // visible link to a regular file
    {Kind::Link, "links/dangling.m3u", false, "missing.m3u"}, // points at nothing
    {Kind::Link, "links/.hiddenlink.m3u", false, "../c.m3u"},  // hidden link
};

} // namespace

void writeTinyTree(TreeWriter &writer, int rootFd)
{
    for (const Entry &e : tinyTree) {
        switch (e.kind) {
        case Kind::Folder: writer.folder(rootFd, e.path); break;
        case Kind::File: writer.file(rootFd, e.path, e.reported); break;
        case Kind::Link: writer.link(rootFd, e.path, e.target, e.reported); break;
        case Kind::Pipe: writer.pipe(rootFd, e.path); break;
        }
    }
}
