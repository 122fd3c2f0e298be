// Placeholder: the per-user settings store.
#include "shell/settings.h"

QString GetSetting(const QString&, const QString& def)
{
    return def;
}
void SaveSetting(const QString&, const QString&) {}
qint16 GetSettingInt16(const QString&, qint16 def)
{
    return def;
}
qint32 GetSettingInt32(const QString&, qint32 def)
{
    return def;
}
float GetSettingSingle(const QString&, float def)
{
    return def;
}
QString SingleToText(float value)
{
    return QString::number(value);
}
