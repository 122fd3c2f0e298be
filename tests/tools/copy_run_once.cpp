// One copy run as a program of its own, so that a test can run it as
// another user (setpriv): copy_run_once LOG SOURCE FOLDER EXT [FOLDER EXT]...
// Prints the run's result on the first line, then the full error list.
#include "engine/copy_engine.h"
#include "platform/linux/linux_copy_system.h"
#include "platform/linux/path_codec.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 4 || arguments.size() % 2 != 0) {
        std::fprintf(stderr, "usage: copy_run_once LOG SOURCE FOLDER EXT [FOLDER EXT]...\n");
        return 2;
    }
    LinuxCopySystem system;
    CopyEngine engine(system);
    engine.setErrorLogPath(platform::pathFromText(arguments[0]));
    engine.setSourceFolder(platform::pathFromText(arguments[1]));
    for (qsizetype i = 2; i + 1 < arguments.size(); i += 2)
        engine.addDestination(platform::pathFromText(arguments[i]),
                              platform::nameBytesFromText(arguments[i + 1]));
    const std::int32_t failures = engine.runCopy();
    std::printf("%d%s\n", int(failures),
                QString::fromStdString(engine.errorReport()).toLocal8Bit().constData());
    return 0;
}
