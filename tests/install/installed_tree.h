#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One installation of the build tree into a fresh temporary prefix, made
// with `cmake --install`, shared by the tests of one test program.
class InstalledTree
{
public:
    // Installs on first use; later calls return the same tree.
    static const InstalledTree& get();

    bool ok() const { return m_ok; }
    // What cmake printed, for failure messages.
    const QString& log() const { return m_log; }
    QString prefix() const { return m_dir.path(); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    // Every file below the prefix, as paths relative to it, sorted.
    QStringList files() const;

private:
    InstalledTree();
    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_log;
};

// Result of running a program to its end.
struct ProgramRun {
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs program with arguments and waits up to timeoutMs for its end.
// Variables in unset are removed from the environment, those in set added.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QMap<QString, QString>& set = {}, const QStringList& unset = {},
                      int timeoutMs = 60000);

// Finds a program on PATH; empty when it is not installed.
QString findTool(const QString& name);

// The keys of one group ("[Desktop Entry]", "[Service]") of a key file as
// used by desktop entries and systemd units; comments and blank lines are
// skipped.
QMap<QString, QString> readKeyFileGroup(const QString& file, const QString& group);
