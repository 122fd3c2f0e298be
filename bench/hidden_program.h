#pragma once

// The real program for the benchmarks that time it end to end: a hidden
// run without a display, on a configuration and environment of its own in
// a folder of the benchmark, that moves the files bound to "dxf" from one
// source folder into each destination.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

namespace bench
{

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

inline double millisecondsOf(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Waits until path exists (or, with gone, no longer exists); the
// milliseconds since clock started, or -1 after timeoutMs.
inline double waitForFile(const QString& path, const QElapsedTimer& clock, int timeoutMs,
                          bool gone = false)
{
    while (clock.elapsed() < timeoutMs) {
        if (QFile::exists(path) != gone)
            return millisecondsOf(clock);
        QThread::usleep(200);
    }
    return -1;
}

class HiddenProgram
{
public:
    // Its home, settings and runtime folders go into folder; source and
    // destinations are to exist.
    HiddenProgram(const QString& folder, const QString& source, const QStringList& destinations)
    {
        const QDir root(folder);
        for (const char* name : {"home", "config", "runtime"})
            root.mkpath(QLatin1String(name));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        QByteArray settings = "[RZQOLM]\nfrom=" + source.toUtf8() +
                              "\nListCountExtension=1\nListExtension1=dxf\nListCountDir=" +
                              QByteArray::number(destinations.size()) + '\n';
        for (qsizetype i = 0; i < destinations.size(); ++i) {
            const QByteArray number = QByteArray::number(i + 1);
            settings += "ListDir" + number + '=' + destinations[i].toUtf8() + "\nListDirExtension" +
                        number + "=dxf\n";
        }
        writeFile(root.filePath(QStringLiteral("config/RZ.ini")), settings);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(PELORIX_BINARY), {QStringLiteral("/h")});
        m_started = m_process.waitForStarted(10000);
    }
    ~HiddenProgram()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    HiddenProgram(const HiddenProgram&) = delete;
    HiddenProgram& operator=(const HiddenProgram&) = delete;

    bool started() const { return m_started; }
    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
    bool m_started = false;
};

} // namespace bench
