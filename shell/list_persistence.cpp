// The engine's two lists between the settings store and the engine.
//
// A list is stored as its count and one numbered key per entry (two for a
// destination: folder and extension). Reading appends the entries present
// in numeric order and skips empty ones, so engine positions follow the
// stored order without gaps.
#include "engine/clsqolm.h"
#include "shell/module1.h"
#include "shell/settings.h"
#include "window/frmhlavni.h"

#include <QHash>

namespace
{

const QString kExtensionCount = QStringLiteral("ListCountExtension");
const QString kExtension = QStringLiteral("ListExtension");
const QString kDirCount = QStringLiteral("ListCountDir");
const QString kDir = QStringLiteral("ListDir");
const QString kDirExtension = QStringLiteral("ListDirExtension");

QString Numbered(const QString& key, qint32 number)
{
    return key + QString::number(number);
}

} // namespace

void frmhlavni::SaveExtensions()
{
    const qint32 n = gEngine->fECount();
    QList<QPair<QString, QString>> entries{{kExtensionCount, QString::number(n)}};
    for (qint32 i = 1; i <= n; ++i)
        entries.append({Numbered(kExtension, i), gEngine->fEExtension(i)});
    SaveSettings(entries);
}

void frmhlavni::LoadExtensions()
{
    gEngine->fEClean();
    const qint32 n = GetSettingInt32(kExtensionCount, 0);
    for (const auto& [number, text] : GetNumberedSettings(kExtension, n)) {
        if (!text.isEmpty())
            gEngine->fEAdd(text);
    }
}

void frmhlavni::SaveDirs()
{
    const qint32 n = gEngine->dWCount();
    QList<QPair<QString, QString>> entries{{kDirCount, QString::number(n)}};
    for (qint32 i = 1; i <= n; ++i) {
        entries.append({Numbered(kDir, i), gEngine->dWDir(i)});
        entries.append({Numbered(kDirExtension, i), gEngine->dWExtension(i)});
    }
    SaveSettings(entries);
}

void frmhlavni::LoadDirs()
{
    gEngine->dWClean();
    const qint32 n = GetSettingInt32(kDirCount, 0);
    QHash<qint32, QString> extensions;
    for (const auto& [number, text] : GetNumberedSettings(kDirExtension, n))
        extensions.insert(number, text);
    for (const auto& [number, folder] : GetNumberedSettings(kDir, n)) {
        const QString extension = extensions.value(number);
        if (!folder.isEmpty() && !extension.isEmpty())
            gEngine->dWAdd(folder, extension);
    }
}
