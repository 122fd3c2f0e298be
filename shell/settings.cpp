// The per-user settings store on QSettings, in a format of its own that
// keeps every text as written (shell/settings_format.h).
#include "shell/settings.h"

#include "platform/ini_log_writer.h"
#include "shell/message_box.h"
#include "shell/settings_format.h"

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

namespace
{

const QString kSection = QStringLiteral("RZQOLM");

// The slash separates group and key for QSettings, so "from" is looked up as "from" in the section
// [RZQOLM].
QString sectionKey(const QString& key)
{
    return kSection + QLatin1Char('/') + key;
}

// Every value of the store's own format reads as the text written.
QString variantText(const QVariant& value)
{
    return value.toString();
}

// Meaningful only after sync(), when the status reflects the attempt to write the file; on success
// nothing is said.
void reportWriteFailure(const QSettings& store)
{
    if (store.status() == QSettings::NoError)
        return;
    sayOnStandardError(QStringLiteral("the settings could not be written to ") +
                       platform::escapeLoggedName(store.fileName()));
}

// Parsing at 64 bits lets the range be checked before the cast: for qint16, "40000" is parsed,
// found above 32767 and answered with def. An empty text or one with trailing letters gives def
// too.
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
    // An unset, empty or relative value falls through to the default below, so the result does not
    // hang on the current directory unless the home path does.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString settingsFilePath()
{
    return userConfigFolder() + QStringLiteral("/RZ.ini");
}

QString readSetting(const QString& key, const QString& def)
{
    const QSettings store(settingsFilePath(), settingsStoreFormat());
    const QVariant value = store.value(sectionKey(key));
    // Validity tells absent from empty: a key stored with no text returns that empty text, not
    // def.
    return value.isValid() ? variantText(value) : def;
}

void writeSetting(const QString& key, const QString& text)
{
    writeSettings({{key, text}});
}

// All entries go through one QSettings object and one sync(), so the file is written once; an
// entry given later wins over an earlier one with the same key.
void writeSettings(const QList<QPair<QString, QString>>& entries)
{
    QSettings store(settingsFilePath(), settingsStoreFormat());
    for (const auto& [key, text] : entries)
        store.setValue(sectionKey(key), text);
    store.sync();
    reportWriteFailure(store);
}

qint16 readSettingInt16(const QString& key, qint16 def)
{
    // When the key is absent, the text of def is parsed back to def, so one path serves both
    // cases.
    return parseInteger<qint16>(readSetting(key, QString::number(def)), def);
}

qint32 readSettingInt32(const QString& key, qint32 def)
{
    return parseInteger<qint32>(readSetting(key, QString::number(def)), def);
}

float readSettingFloat(const QString& key, float def)
{
    // The empty default makes an absent key look like a blank one, and both give def.
    const QString text = readSetting(key, QString()).trimmed();
    if (text.isEmpty())
        return def;
    bool ok = false;
    float value = text.toFloat(&ok); // "1234.5"
    // Reached by a text such as "1234,5", which reads as a number only where the locale has a
    // decimal comma. A text with a decimal point never gets here, so it means the same in every
    // locale.
    if (!ok) {
        // The user's own decimal separator, without group separators.
        QLocale user = QLocale::system();
        user.setNumberOptions(QLocale::RejectGroupSeparator);
        value = user.toFloat(text, &ok);
    }
    // Infinity and "nan" pass the parser but are turned away here, so callers get a finite number
    // or def.
    return ok && std::isfinite(value) ? value : def;
}

QString floatToText(float value)
{
    // The shortest text that reads back as the same number, never in
    // exponent form: whole numbers as plain digits ("12000").
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // Fixed form can fail only for lack of room, and 64 characters hold even the largest float
    // with its 39 digits.
    if (result.ec != std::errc())
        return QString::number(double(value));
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

std::vector<std::pair<qint32, QString>> readNumberedSettings(const QString& prefix, qint32 count)
{
    std::vector<std::pair<qint32, QString>> found;
    // No number from 1 up can fit such a count, so the file need not be opened.
    if (count <= 0)
        return found;
    QSettings store(settingsFilePath(), settingsStoreFormat());
    store.beginGroup(kSection);
    const QStringList keys = store.childKeys();
    for (const QString& key : keys) {
        // The loop runs over the stored keys and not from 1 to count, so gaps in the numbering
        // cost nothing and are simply left out of the result.
        if (!key.startsWith(prefix))
            continue;
        // With the prefix "ListDir", "ListDir12" leaves "12" and is kept, while "ListDir012" and
        // "ListDir+1" are skipped. One number thus has one spelling and cannot appear twice.
        const QStringView digits = QStringView(key).mid(prefix.size());
        // Only the canonical spelling names an entry: digits without sign,
        // blank or leading zero.
        if (digits.isEmpty() || digits.front() == QLatin1Char('0') ||
            !std::all_of(digits.begin(), digits.end(),
                         [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
            continue;
        // Digits alone do not ensure a fit: a number beyond 32 bits clears ok and the key is
        // skipped.
        bool ok = false;
        const qint32 number = digits.toInt(&ok);
        if (ok && number >= 1 && number <= count)
            found.emplace_back(number, variantText(store.value(key)));
    }
    // Sorting by number is needed because keys ordered as text put 10 before 2.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return found;
}
