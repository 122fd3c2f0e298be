#pragma once

// A source folder whose files can be read and copied but not deleted, for
// the object's lifetime. Root may delete in any folder whatever its mode,
// so for root the folder is bound read-only onto itself (the delete fails
// with EROFS); any other user gets the folder without write permission
// (EACCES).

#include "support/system_commands.h"

#include <QFile>

#include <cerrno>

namespace window_test
{

class UndeletableSourceFolder
{
public:
    explicit UndeletableSourceFolder(const QString& folder)
        : m_folder(folder), m_root(test_support::runningAsRoot())
    {
        using test_support::runCommand;
        if (!m_root) {
            m_made = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            m_reason = EACCES;
            return;
        }
        m_mounted =
            runCommand(QStringLiteral("mount"), {QStringLiteral("--bind"), folder, folder}) == 0;
        m_made = m_mounted &&
                 runCommand(QStringLiteral("mount"),
                            {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), folder}) == 0;
        m_reason = EROFS;
    }
    ~UndeletableSourceFolder()
    {
        if (m_mounted)
            test_support::runCommand(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
        else if (!m_root)
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    UndeletableSourceFolder(const UndeletableSourceFolder&) = delete;
    UndeletableSourceFolder& operator=(const UndeletableSourceFolder&) = delete;

    // Whether the folder could be made so (a bind mount needs a kernel and
    // a container that allow it).
    bool made() const { return m_made; }
    // The errno value a delete there fails with.
    int reason() const { return m_reason; }

private:
    QString m_folder;
    bool m_root;
    bool m_mounted = false;
    bool m_made = false;
    int m_reason = 0;
};

} // namespace window_test
