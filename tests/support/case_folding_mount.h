#pragma once

// A folder that does not tell letter case apart, as a vfat disk or a CIFS
// share: tests/support/casefold_fuse.py mounted over a new folder for the
// lifetime of the object.

#include "fuse_mount.h"

#include <QString>
#include <QStringList>

namespace test_support
{

class CaseFoldingMount : public FuseMount
{
public:
    // Stable: one file has the backing file's inode number under every
    // spelling; Unstable: each spelling gets a number of its own.
    enum class Inodes { Stable, Unstable };

    CaseFoldingMount(const QString& backing, const QString& mountPoint,
                     Inodes inodes = Inodes::Stable)
        : FuseMount(QStringLiteral(PELORIX_SOURCE_DIR "/tests/support/casefold_fuse.py"),
                    inodes == Inodes::Unstable ? QStringList{QStringLiteral("--unstable-inodes")}
                                               : QStringList{},
                    backing, mountPoint)
    {
    }
};

} // namespace test_support
