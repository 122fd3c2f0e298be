/*
 * Installs the build once per test process and offers the helpers the tests use to run programs
 * and read key files. The constructor of InstalledTree runs cmake through runProgram() and keeps
 * the outcome in m_ok and m_log. Failures are reported as values, so callers check ok() or
 * finished before relying on the rest.
 */
#include "install/installed_tree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

const InstalledTree& InstalledTree::get()
{
    // Built on the first call and kept until the process exits, when QTemporaryDir removes the
    // folder. A failed install is kept too and not tried again.
    static const InstalledTree tree;
    return tree;
}

InstalledTree::InstalledTree()
{
    if (!m_dir.isValid()) {
        m_log = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return;
    }
    // The empty DESTDIR makes runProgram() drop that variable. An inherited one would be put
    // before the prefix, and the files would land outside m_dir.
    const ProgramRun run =
        runProgram(QStringLiteral(PELORIX_CMAKE_COMMAND),
                   {QStringLiteral("--install"), QStringLiteral(PELORIX_BUILD_DIR),
                    QStringLiteral("--prefix"), m_dir.path()},
                   {{QStringLiteral("DESTDIR"), QString()}});
    m_log = run.out + run.err;
    m_ok = run.finished && run.exitCode == 0;
}

QStringList InstalledTree::files() const
{
    QStringList result;
    const QDir root(m_dir.path());
    // Hidden and System bring in dot files and special files, so strays of those kinds are listed
    // too.
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        result << root.relativeFilePath(it.next());
    result.sort();
    return result;
}

ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QMap<QString, QString>& set, const QStringList& unset, int timeoutMs)
{
    ProgramRun run;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removal comes first, so a name in both unset and set ends up with its value from set.
    for (const QString& name : unset)
        environment.remove(name);
    for (auto it = set.begin(); it != set.end(); ++it) {
        // An empty value means removal, so a variable cannot be passed on as set but empty.
        if (it.value().isEmpty())
            environment.remove(it.key());
        else
            environment.insert(it.key(), it.value());
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    run.started = process.waitForStarted(timeoutMs);
    // Here exitCode stays -1 and err holds Qt's reason instead of program output.
    if (!run.started) {
        run.err = process.errorString();
        return run;
    }
    // A program that reads its standard input now sees the end of it instead of waiting until the
    // timeout.
    process.closeWriteChannel();
    // A crash counts as not finished, just like a timeout.
    run.finished =
        process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished)
        process.kill();
    // Collects a process that was just killed; one that has already ended does not delay this.
    process.waitForFinished(5000);
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString findTool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

QMap<QString, QString> readKeyFileGroup(const QString& file, const QString& group)
{
    QMap<QString, QString> keys;
    QFile in(file);
    // An unreadable file gives an empty map, the same as a file without the group.
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream text(&in);
    bool inGroup = false;
    while (!text.atEnd()) {
        const QString line = text.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            inGroup = line == group;
            continue;
        }
        // Only the first equals sign splits: "Exec=env A=b" gives key "Exec" and value "env A=b".
        // Lines with no equals sign (-1) or no key (0) are skipped, and a repeated key keeps its
        // last value.
        const qsizetype equals = line.indexOf(u'=');
        if (inGroup && equals > 0)
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}
