#pragma once

// A real file system whose flushes fail while its writes still succeed:
// ext4 in an image file on a loop device, the image on a tmpfs that is then
// filled up. Copies land in the page cache as usual; writing them out needs
// new blocks of the image, which the full tmpfs refuses, so fsync and syncfs
// report the error. Root only; mounted() says whether it worked.
#include "support/system_commands.h"

#include <QDir>

namespace test_support
{

class FailingFlushMount
{
public:
    // Mounts below base: base/backing (the tmpfs) and base/fs (the ext4).
    explicit FailingFlushMount(const QString& base)
        : m_backing(base + QStringLiteral("/backing")), m_folder(base + QStringLiteral("/fs")),
          m_tmpfs(m_backing, QStringLiteral("size=24m"))
    {
        const QString image = m_backing + QStringLiteral("/image");
        QDir().mkpath(m_folder);
        m_mounted = m_tmpfs.mounted() &&
                    runCommand(QStringLiteral("truncate"),
                               {QStringLiteral("-s"), QStringLiteral("64M"), image}) == 0 &&
                    runCommand(QStringLiteral("mkfs.ext4"),
                               {QStringLiteral("-q"), QStringLiteral("-F"), image}) == 0 &&
                    runCommand(QStringLiteral("mount"),
                               {QStringLiteral("-o"), QStringLiteral("loop,errors=continue"), image,
                                m_folder}) == 0;
        if (!m_mounted)
            return;
        // Fill the tmpfs to its last byte (dd ends with "no space").
        runCommand(QStringLiteral("dd"),
                   {QStringLiteral("if=/dev/zero"),
                    QStringLiteral("of=") + m_backing + QStringLiteral("/fill"),
                    QStringLiteral("bs=64k")});
    }
    ~FailingFlushMount()
    {
        if (m_mounted)
            runCommand(QStringLiteral("umount"), {m_folder});
    }
    FailingFlushMount(const FailingFlushMount&) = delete;
    FailingFlushMount& operator=(const FailingFlushMount&) = delete;

    bool mounted() const { return m_mounted; }
    QString folder() const { return m_folder; }

private:
    QString m_backing;
    QString m_folder;
    ScratchMount m_tmpfs;
    bool m_mounted = false;
};

} // namespace test_support
