#!/usr/bin/python3
"""A plain FUSE view of a folder, standing in for a share, for tests and benchmarks.

Mounts BACKING at MOUNTPOINT (in the foreground). With --log FILE it appends
one line "write SIZE" to FILE for every write request the kernel sends, so a
test can see how large the writes that reach a share are. With --delay-ms N
every request waits N milliseconds first, as a round trip to a server does.
With --hold-writes FLAG every write waits while the file FLAG exists, as a
share whose server has stopped answering holds its writers. With
--size-extra N a regular file's reported size is N bytes more than it holds,
as a file system that lies about sizes does.

Usage: passthrough_fuse.py [--log FILE] [--delay-ms N] [--hold-writes FLAG]
                           [--size-extra N] BACKING MOUNTPOINT
"""

import argparse
import errno
import os
import stat
import time

import fusepy


class Passthrough(fusepy.Operations):
    use_ns = True

    def __init__(self, backing, log, delay, hold_writes=None, size_extra=0):
        self.backing = os.path.realpath(backing)
        self.log = open(log, "a", buffering=1) if log else None
        self.delay = delay
        self.hold_writes = hold_writes
        self.size_extra = size_extra

    def __call__(self, operation, *args):
        if self.delay:
            time.sleep(self.delay)
        try:
            return super().__call__(operation, *args)
        except OSError as error:
            raise fusepy.FuseOSError(error.errno or errno.EIO)

    def _real(self, path):
        return os.path.join(self.backing, path.lstrip("/"))

    def getattr(self, path, fh=None):
        st = os.lstat(self._real(path))
        keys = ("st_mode", "st_ino", "st_nlink", "st_uid", "st_gid", "st_size")
        attrs = {key: getattr(st, key) for key in keys}
        for key in ("st_atime", "st_mtime", "st_ctime"):
            attrs[key] = getattr(st, key + "_ns")
        if self.size_extra and stat.S_ISREG(st.st_mode):
            attrs["st_size"] += self.size_extra
        return attrs

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._real(path))

    def access(self, path, mode):
        if not os.access(self._real(path), mode):
            raise fusepy.FuseOSError(errno.EACCES)

    def chmod(self, path, mode):
        return os.chmod(self._real(path), mode)

    def chown(self, path, uid, gid):
        return os.lchown(self._real(path), uid, gid)

    def utimens(self, path, times=None):
        if times is None:
            return os.utime(self._real(path))
        return os.utime(self._real(path), ns=times, follow_symlinks=False)

    def mkdir(self, path, mode):
        return os.mkdir(self._real(path), mode)

    def rmdir(self, path):
        return os.rmdir(self._real(path))

    def unlink(self, path):
        return os.unlink(self._real(path))

    def rename(self, old, new):
        return os.rename(self._real(old), self._real(new))

    def link(self, target, source):
        return os.link(self._real(source), self._real(target))

    def statfs(self, path):
        st = os.statvfs(self._real(path))
        keys = ("f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree",
                "f_files", "f_flag", "f_frsize", "f_namemax")
        return {key: getattr(st, key) for key in keys}

    def open(self, path, flags):
        return os.open(self._real(path), flags)

    def create(self, path, mode, fi=None):
        return os.open(self._real(path), os.O_RDWR | os.O_CREAT | os.O_EXCL, mode)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        while self.hold_writes and os.path.exists(self.hold_writes):
            time.sleep(0.02)
        if self.log:
            self.log.write("write %d\n" % len(data))
        return os.pwrite(fh, data, offset)

    def truncate(self, path, length, fh=None):
        if fh is not None:
            return os.ftruncate(fh, length)
        return os.truncate(self._real(path), length)

    def flush(self, path, fh):
        return 0

    def fsync(self, path, datasync, fh):
        return (os.fdatasync if datasync else os.fsync)(fh)

    def release(self, path, fh):
        return os.close(fh)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--log")
    parser.add_argument("--delay-ms", type=float, default=0)
    parser.add_argument("--hold-writes")
    parser.add_argument("--size-extra", type=int, default=0)
    parser.add_argument("backing")
    parser.add_argument("mountpoint")
    arguments = parser.parse_args()
    fusepy.FUSE(Passthrough(arguments.backing, arguments.log, arguments.delay_ms / 1000,
                            arguments.hold_writes, arguments.size_extra),
                arguments.mountpoint, foreground=True, nothreads=True, big_writes=True,
                use_ino=True)


if __name__ == "__main__":
    main()
