#!/usr/bin/python3
"""A folder that does not tell letter case apart, for tests only.

Mounts BACKING at MOUNTPOINT as a FUSE file system that looks names up
without regard to letter case, as vfat and CIFS shares do: "A.DXF" opens,
replaces or removes an existing "a.dxf", and a new file keeps the letter
case it was created with. Inode numbers are the backing files' own, so one
file has one identity under every spelling of its name; with
--unstable-inodes they are the FUSE library's own, one per spelling, as on
file systems that make inode numbers up (SMB shares mounted without server
inode numbers, many FUSE file systems).

Usage: casefold_fuse.py [--unstable-inodes] BACKING MOUNTPOINT   (runs in the foreground)
"""

import errno
import os
import sys

import fusepy


class CaseFolding(fusepy.Operations):
    use_ns = True

    def __init__(self, backing):
        self.backing = os.path.realpath(backing)

    def _real(self, path):
        """The backing path of path, each part matched ignoring case; a part
        that matches nothing keeps its spelling (a name about to be made)."""
        real = self.backing
        for part in [p for p in path.split("/") if p]:
            try:
                names = os.listdir(real)
            except OSError:
                names = []
            if part not in names:
                folded = part.casefold()
                part = next((n for n in sorted(names) if n.casefold() == folded), part)
            real = os.path.join(real, part)
        return real

    def _call(self, function, *args):
        try:
            return function(*args)
        except OSError as error:
            raise fusepy.FuseOSError(error.errno or errno.EIO)

    def getattr(self, path, fh=None):
        st = self._call(os.lstat, self._real(path))
        keys = ("st_mode", "st_ino", "st_nlink", "st_uid", "st_gid", "st_size")
        attrs = {key: getattr(st, key) for key in keys}
        for key in ("st_atime", "st_mtime", "st_ctime"):
            attrs[key] = getattr(st, key + "_ns")
        return attrs

    def readdir(self, path, fh):
        return [".", ".."] + self._call(os.listdir, self._real(path))

    def access(self, path, mode):
        if not os.access(self._real(path), mode):
            raise fusepy.FuseOSError(errno.EACCES)

    def chmod(self, path, mode):
        return self._call(os.chmod, self._real(path), mode)

    def chown(self, path, uid, gid):
        return self._call(os.lchown, self._real(path), uid, gid)

    def utimens(self, path, times=None):
        real = self._real(path)
        if times is None:
            return self._call(os.utime, real)
        return self._call(lambda: os.utime(real, ns=times, follow_symlinks=False))

    def mkdir(self, path, mode):
        return self._call(os.mkdir, self._real(path), mode)

    def rmdir(self, path):
        return self._call(os.rmdir, self._real(path))

    def unlink(self, path):
        return self._call(os.unlink, self._real(path))

    def rename(self, old, new):
        return self._call(os.rename, self._real(old), self._real(new))

    def link(self, target, source):
        return self._call(os.link, self._real(source), self._real(target))

    def symlink(self, target, source):
        return self._call(os.symlink, source, self._real(target))

    def readlink(self, path):
        return self._call(os.readlink, self._real(path))

    def statfs(self, path):
        st = self._call(os.statvfs, self._real(path))
        keys = ("f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree",
                "f_files", "f_flag", "f_frsize", "f_namemax")
        return {key: getattr(st, key) for key in keys}

    def open(self, path, flags):
        return self._call(os.open, self._real(path), flags)

    def create(self, path, mode, fi=None):
        return self._call(os.open, self._real(path), os.O_RDWR | os.O_CREAT, mode)

    def read(self, path, size, offset, fh):
        return self._call(os.pread, fh, size, offset)

    def write(self, path, data, offset, fh):
        return self._call(os.pwrite, fh, data, offset)

    def truncate(self, path, length, fh=None):
        if fh is not None:
            return self._call(os.ftruncate, fh, length)
        return self._call(os.truncate, self._real(path), length)

    def flush(self, path, fh):
        return 0

    def fsync(self, path, datasync, fh):
        return self._call(os.fdatasync if datasync else os.fsync, fh)

    def release(self, path, fh):
        return self._call(os.close, fh)


def main():
    arguments = sys.argv[1:]
    stable = "--unstable-inodes" not in arguments
    if not stable:
        arguments.remove("--unstable-inodes")
    if len(arguments) != 2:
        sys.exit(__doc__)
    fusepy.FUSE(CaseFolding(arguments[0]), arguments[1], foreground=True, nothreads=True,
                use_ino=stable, entry_timeout=0, attr_timeout=0, negative_timeout=0)


if __name__ == "__main__":
    main()
