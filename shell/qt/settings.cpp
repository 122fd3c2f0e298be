// The per-user settings store on QSettings, in a format of its own that
// keeps every text as written (shell/qt/settings_format.h).
#include "shell/qt/settings.h"

#include "shell/qt/message_box.h"
#include "shell/qt/qt_texts.h"
#include "shell/qt/settings_format.h"
#include "shell/settings_schema.h"

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

namespace
{

QString section()
{
    return QString::fromUtf8(kSettingsSection.data(), qsizetype(kSettingsSection.size()));
}

// QSettings separates groups with a slash: in section RZQOLM the key "from" becomes "RZQOLM/from".
QString sectionKey(const QString& key)
{
    return section() + QLatin1Char('/') + key;
}

// Every value of the store's own format reads as the text written.
QString variantText(const QVariant& value)
{
    return value.toString();
}

// Call it after sync, since the status shows a failed write only once the store has tried to
// write. The file's name is escaped to keep the message on one line.
void reportWriteFailure(const QSettings& store)
{
    if (store.status() == QSettings::NoError)
        return;
    sayOnStandardError(QStringLiteral("the settings could not be written to ") +
                       platform::escapeLoggedName(store.fileName()));
}

// Reads 64 bits first and checks the range before narrowing, so a number too large gives def
// instead of wrapping: as qint16, "40000" gives def and " 12 " gives 12.
template <typename Integer> Integer parseInteger(const QString& text, Integer def)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<Integer>::min() ||
        value > std::numeric_limits<Integer>::max())
        return def;
    return Integer(value);
}

} // namespace

QString userConfigFolder()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path is passed over, as it would mean a different folder for each working
    // directory.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString settingsFilePath()
{
    return userConfigFolder() + QStringLiteral("/RZ.ini");
}

std::optional<QString> storedSetting(const QString& key)
{
    const QSettings store(settingsFilePath(), settingsStoreFormat());
    const QVariant value = store.value(sectionKey(key));
    // Only an absent key gives an invalid QVariant. A key stored with an empty text is valid and
    // comes back as an empty string.
    if (!value.isValid())
        return std::nullopt;
    return variantText(value);
}

QString readSetting(const QString& key, const QString& def)
{
    return storedSetting(key).value_or(def);
}

void writeSetting(const QString& key, const QString& text)
{
    writeSettings({{key, text}});
}

void writeSettings(const QList<QPair<QString, QString>>& entries)
{
    QSettings store(settingsFilePath(), settingsStoreFormat());
    for (const auto& [key, text] : entries)
        store.setValue(sectionKey(key), text);
    // Writes the file now rather than when store is destroyed, so that the status checked next
    // covers these entries.
    store.sync();
    reportWriteFailure(store);
}

qint16 readSettingInt16(const QString& key, qint16 def)
{
    // The default passes through text and back, so an absent key and an unreadable one both end at
    // def.
    return parseInteger<qint16>(readSetting(key, QString::number(def)), def);
}

qint32 readSettingInt32(const QString& key, qint32 def)
{
    return parseInteger<qint32>(readSetting(key, QString::number(def)), def);
}

std::optional<float> storedFloat(const QString& key)
{
    const QString text = readSetting(key, QString()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    // This first reading ignores the user's locale: "1.234" is a little over one even where a dot
    // groups thousands.
    float value = text.toFloat(&ok); // "1234.5"
    if (!ok) {
        // The user's own decimal separator, without group separators.
        QLocale user = QLocale::system();
        // Where the comma is the decimal separator, "1234,5" reads as 1234.5, but "1.234,5" is
        // refused rather than guessed at.
        user.setNumberOptions(QLocale::RejectGroupSeparator);
        value = user.toFloat(text, &ok);
    }
    // "inf" and "nan" parse as floats, so they have to be turned away separately.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

float readSettingFloat(const QString& key, float def)
{
    return storedFloat(key).value_or(def);
}

QString floatToText(float value)
{
    // The shortest text that reads back as the same number, never in
    // exponent form: whole numbers as plain digits ("12000").
    char buffer[64];
    // to_chars knows no locale, so the decimal separator is a dot, which the first reading in
    // storedFloat takes in any locale.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(double(value));
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

std::vector<std::pair<qint32, QString>> readNumberedSettings(const QString& prefix, qint32 count)
{
    std::vector<std::pair<qint32, QString>> found;
    if (count <= 0)
        return found;
    QSettings store(settingsFilePath(), settingsStoreFormat());
    store.beginGroup(section());
    const std::string stem = prefix.toStdString();
    const QStringList keys = store.childKeys();
    for (const QString& key : keys) {
        if (!key.startsWith(prefix))
            continue;
        const std::optional<std::int32_t> number = familyNumber(stem, key.toStdString());
        // With a count of 3, a key numbered 7 is left out of the result but stays in the file.
        if (number && *number <= count)
            found.emplace_back(*number, variantText(store.value(key)));
    }
    // Keys come in the order of their text, where "ListDir10" stands before "ListDir2"; sorting by
    // number puts 2 first.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return found;
}
