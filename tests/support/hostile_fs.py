#!/usr/bin/python3
"""A small read-only FUSE file system that behaves like a hostile disk.

Tests start it (see HostileMount.h) to meet, on demand, the folders that real
disks only rarely show: listings that hang, fail late, never end, times that
cannot be trusted and look-ups that crawl.

    /usr/bin/python3 hostile_fs.py MOUNTPOINT CONFIG.json

It runs in the foreground and exits when unmounted, when sent SIGTERM, SIGINT
or SIGHUP, or when the process that started it has gone (it then unmounts
itself). CONFIG.json:

    {
      "control": "/tmp/any/control",     a folder outside the mount
      "parent": 1234,                    optional: our parent's pid, as
                                         the starter knew it
      "tree": ["music/", "music/a.m3u"], a trailing "/" makes a folder,
                                         anything else an empty file
      "folders": {                       "." is the mount's root
        "stuck":    {"stall": "readdir", "seconds": 30},
        "late":     {"fail_late": "EIO", "seconds": 0.5},
        "future":   {"times": "future"},
        "restless": {"times": "changing"},
        "endless":  {"endless": true},
        "crawl":    {"slow_getattr": 0.5}
      }
    }

Every folder named under "folders" is part of the tree. Behaviours:
  stall         "opendir", "readdir" or "getattr": that call on the folder
                waits until released, at most "seconds" (default 60). A
                "readdir" stall holds each listing once, at its start; a
                "getattr" one holds every stat of the folder, and every open
                of it or path through it, as the kernel asks for its
                attributes to check access.
  fail_late     an errno name, or true for EIO: every readdir of the folder
                waits the same way, then fails with it.
  times         "future": the folder's times lie an hour ahead; "changing":
                they move one second every time they are asked for.
  endless       every readdir answers a fresh batch of unique file names
                ("endless-N.m3u"), for as long as the reader asks.
  slow_getattr  seconds that every getattr of the folder, or of anything in
                it, takes: each stat, and each open of or path through a
                folder.

A held or slow call holds nothing else: calls are tasks of one trio loop, so
none blocks a thread, and the kernel sends getattr, opendir and readdir with
no other folder locked. Only a held readdir also holds look-ups of names in
that same folder (libfuse 3.14 cannot ask the kernel for parallel directory
operations). That is why look-ups are always answered at once, and why this
is built on pyfuse3's low-level calls rather than on fusepy, whose
high-level ones cannot tell a look-up from a getattr.

The control folder is how a test talks to it without a fixed wait:
  mounted          appears once the mount is in place.
  counts.json      {"folder": {"opened": n, "listed": n, "waiting": n}}:
                   opendir calls, listings started (readdir from offset 0,
                   so a rewind counts again), and calls held right now by a
                   stall or a late failure. Replaced whole on every change.
  release-FOLDER   (FOLDER percent-encoded as in a URL) made by the test:
                   ends that folder's waits at once, and all later ones.
  add-ENTRY        (ENTRY percent-encoded, a trailing "/" for a folder)
                   made by the test: the entry is part of the tree from the
                   next call on. The folder it lands in keeps its times, as
                   on a disk whose times never move.
"""

import errno
import itertools
import json
import os
import posixpath
import re
import signal
import stat
import subprocess
import sys
import time
from urllib.parse import quote, unquote

import pyfuse3
import trio

# Short enough that a released wait ends well within a test's patience, long
# enough that a few held calls polling together stay cheap.
POLL_SECONDS = 0.005
ORPHAN_POLL_SECONDS = 0.1
DEFAULT_WAIT_SECONDS = 60
HOUR_NS = 3600 * 10**9
SECOND_NS = 10**9
# An endless folder's entries get inodes of their own, above every folder's
# and file's, so that readers see as many files as names: the folder's inode
# in the high bits, the entry's number in the low ones.
ENDLESS_SHIFT = 40
ENDLESS_NAME = re.compile(r"endless-([0-9]+)\.m3u")


class Node:
    def __init__(self, key, parent, is_folder):
        self.key = key
        self.parent = parent
        self.children = {} if is_folder else None


class HostileFS(pyfuse3.Operations):
    def __init__(self, config):
        super().__init__()
        self.control = config["control"]
        self.behaviours = {posixpath.normpath(k): v for k, v in config.get("folders", {}).items()}
        # Inodes are indexes; 0 is no inode, so the root is at ROOT_INODE (1).
        self.nodes = [None, Node(".", pyfuse3.ROOT_INODE, True)]
        self.inodes = {".": pyfuse3.ROOT_INODE}
        for entry in config["tree"]:
            self._add(posixpath.normpath(entry), entry.endswith("/"))
        for folder in self.behaviours:
            self._add(folder, True)
        self.started_ns = time.time_ns()
        self.additions = set()
        self.changes = itertools.count(1)
        self.stopping = trio.Event()
        self.counts = {}
        self._write_counts()

    def _add(self, key, is_folder):
        if key in self.inodes:
            return self.inodes[key]
        parent = self._add(posixpath.dirname(key) or ".", True)
        inode = len(self.nodes)
        self.nodes.append(Node(key, parent, is_folder))
        self.inodes[key] = inode
        self.nodes[parent].children[posixpath.basename(key)] = inode
        return inode

    def _take_additions(self):
        """Entries the test added since the last call: looked for at the
        start of every call, so whatever the test does next sees them."""
        for name in os.listdir(self.control):
            if name.startswith("add-") and name not in self.additions:
                self.additions.add(name)
                entry = unquote(name[len("add-"):])
                self._add(posixpath.normpath(entry), entry.endswith("/"))

    def _behaviour(self, key):
        return self.behaviours.get(key, {})

    # -- what a test sees of it

    def _count(self, key, what, change=1):
        counts = self.counts.setdefault(key, {"opened": 0, "listed": 0, "waiting": 0})
        counts[what] += change
        self._write_counts()

    def _write_counts(self):
        # Renamed into place so that a reader never sees half a file.
        path = os.path.join(self.control, "counts.json")
        with open(path + ".new", "w") as out:
            json.dump(self.counts, out)
        os.replace(path + ".new", path)

    async def _wait(self, key):
        """Holds the call until the folder is released, its seconds are up,
        or the file system is stopping."""
        release = os.path.join(self.control, "release-" + quote(key, safe=""))
        self._count(key, "waiting")
        try:
            with trio.move_on_after(self._behaviour(key).get("seconds", DEFAULT_WAIT_SECONDS)):
                while not os.path.exists(release) and not self.stopping.is_set():
                    await trio.sleep(POLL_SECONDS)
        finally:
            self._count(key, "waiting", -1)

    async def _stall(self, key, call):
        if self._behaviour(key).get("stall") == call:
            await self._wait(key)

    async def _slow_down(self, key):
        delays = [self._behaviour(key).get("slow_getattr", 0)]
        while key != ".":
            key = posixpath.dirname(key) or "."
            delays.append(self._behaviour(key).get("slow_getattr", 0))
        with trio.move_on_after(max(delays)):
            await self.stopping.wait()

    # -- the tree

    def _endless_entry(self, folder_inode, n):
        return (folder_inode << ENDLESS_SHIFT) | n

    def _key(self, inode):
        folder_inode = inode >> ENDLESS_SHIFT
        if folder_inode:
            n = inode & ((1 << ENDLESS_SHIFT) - 1)
            return posixpath.join(self.nodes[folder_inode].key, self._endless_name(n))
        return self.nodes[inode].key

    @staticmethod
    def _endless_name(n):
        return f"endless-{n}.m3u"

    def _child(self, folder_inode, name):
        folder = self.nodes[folder_inode]
        if name == ".":
            return folder_inode
        if name == "..":
            return folder.parent
        if name in folder.children:
            return folder.children[name]
        endless = ENDLESS_NAME.fullmatch(name)
        if endless and self._behaviour(folder.key).get("endless", False) \
                and self._endless_name(int(endless[1])) == name:
            return self._endless_entry(folder_inode, int(endless[1]))
        raise pyfuse3.FUSEError(errno.ENOENT)

    def _attributes(self, inode):
        attributes = pyfuse3.EntryAttributes()
        attributes.st_ino = inode
        attributes.st_uid = os.getuid()
        attributes.st_gid = os.getgid()
        # Nothing cached by the kernel: every look-up and stat must reach us
        # to be slowed, held or given new times.
        attributes.entry_timeout = 0
        attributes.attr_timeout = 0
        moment = self.started_ns
        if inode >> ENDLESS_SHIFT or self.nodes[inode].children is None:
            attributes.st_mode = stat.S_IFREG | 0o444
            attributes.st_nlink = 1
        else:
            attributes.st_mode = stat.S_IFDIR | 0o555
            attributes.st_nlink = 2
            times = self._behaviour(self.nodes[inode].key).get("times")
            if times == "future":
                moment += HOUR_NS
            elif times == "changing":
                moment += next(self.changes) * SECOND_NS
        attributes.st_atime_ns = attributes.st_mtime_ns = attributes.st_ctime_ns = moment
        return attributes

    # -- FUSE calls

    async def lookup(self, parent_inode, name, ctx=None):
        # Answered at once: while a look-up is out the kernel holds the
        # parent folder, so a slow one would hold every sibling too.
        self._take_additions()
        return self._attributes(self._child(parent_inode, os.fsdecode(name)))

    async def getattr(self, inode, ctx=None):
        self._take_additions()
        key = self._key(inode)
        await self._slow_down(key)
        await self._stall(key, "getattr")
        return self._attributes(inode)

    async def opendir(self, inode, ctx):
        self._take_additions()
        key = self._key(inode)
        self._count(key, "opened")
        await self._stall(key, "opendir")
        return inode

    async def readdir(self, inode, start_id, token):
        self._take_additions()
        key = self._key(inode)
        behaviour = self._behaviour(key)
        if start_id == 0:
            self._count(key, "listed")
            await self._stall(key, "readdir")
        if "fail_late" in behaviour:
            await self._wait(key)
            name = behaviour["fail_late"]
            raise pyfuse3.FUSEError(getattr(errno, "EIO" if name is True else name))
        if behaviour.get("endless", False):
            # Made as the kernel asks, so the daemon holds no more than a batch.
            entries = ((self._endless_name(n), self._endless_entry(inode, n), n + 1)
                       for n in itertools.count(start_id))
        else:
            names = [".", ".."] + list(self.nodes[inode].children)
            entries = ((name, self._child(inode, name), n + 1)
                       for n, name in enumerate(names[start_id:], start_id))
        for name, entry, next_id in entries:
            if not pyfuse3.readdir_reply(token, os.fsencode(name), self._attributes(entry), next_id):
                break  # the kernel's buffer is full; it asks again from next_id

    async def releasedir(self, fh):
        """Nothing to free: a handle is just the folder's inode."""


async def stop_on_signal(fs, mountpoint, signals):
    async for _ in signals:
        break
    await stop(fs, mountpoint)


async def stop_if_orphaned(fs, mountpoint, parent):
    """A test that crashed leaves us behind; nobody else would unmount.
    Told the parent rather than asking for it, as it may be gone already."""
    while os.getppid() == parent:
        await trio.sleep(ORPHAN_POLL_SECONDS)
    await stop(fs, mountpoint)


async def stop(fs, mountpoint):
    """Ends every held call and unmounts lazily: once the kernel lets go of
    the mount, the FUSE loop ends by itself."""
    fs.stopping.set()
    await trio.run_process(["fusermount3", "-u", "-z", mountpoint], check=False,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


async def serve(config, mountpoint):
    fs = HostileFS(config)
    # Caught from before the mount on, so that no signal can end us while
    # mounted without unmounting.
    with trio.open_signal_receiver(signal.SIGTERM, signal.SIGINT, signal.SIGHUP) as signals:
        # default_permissions: the kernel checks access itself, and so asks
        # for a folder's attributes on every open of it and path through it.
        pyfuse3.init(fs, mountpoint, {"fsname=hostile", "ro", "default_permissions"})
        unmounted = False
        try:
            open(os.path.join(fs.control, "mounted"), "w").close()
            async with trio.open_nursery() as nursery:
                nursery.start_soon(stop_on_signal, fs, mountpoint, signals)
                nursery.start_soon(stop_if_orphaned, fs, mountpoint, config["parent"])
                await pyfuse3.main()
                unmounted = True
                nursery.cancel_scope.cancel()
        finally:
            pyfuse3.close(unmount=not unmounted)


def main():
    parent = os.getppid()
    mountpoint, config_path = sys.argv[1:]
    with open(config_path, encoding="utf-8") as config_file:
        config = json.load(config_file)
    config.setdefault("parent", parent)
    trio.run(serve, config, mountpoint)


if __name__ == "__main__":
    main()
