#include "shell/qt/qt_texts.h"

#include "engine/name_escaping.h"
#include "platform/linux/app_paths.h"
#include "shell/qt/path_codec.h"

#include <string>
#include <string_view>

namespace platform
{
namespace
{

// A text as the log writes it (see engine/name_escaping.h): the rules are
// the engine's, on the text's bytes, where a name keeps the bytes that are
// not valid UTF-8.
QByteArray escaped(const QString& text, LogTextPart part)
{
    const QByteArray bytes = encodePath(text);
    const std::string out =
        escapedLogText(std::string_view(bytes.constData(), size_t(bytes.size())), part);
    return QByteArray(out.data(), qsizetype(out.size()));
}

} // namespace

QString errorText(int code)
{
    const std::string_view own = ownErrorText(code);
    const QString text = !own.empty() ? QString::fromUtf8(own.data(), qsizetype(own.size()))
                                      : QString::fromStdString(systemMessage(code));
    return text.isEmpty() ? text : text + QLatin1Char('\n');
}

QString escapeIniKey(const QString& key)
{
    return decodePath(escaped(key, LogTextPart::Key));
}

QString escapeIniValue(const QString& value)
{
    return decodePath(escaped(value, LogTextPart::Value));
}

QString escapeLoggedName(const QString& name)
{
    return decodePath(escaped(name, LogTextPart::Name));
}

QString errorLogPath()
{
    return textFromPath(errorLogFile());
}

} // namespace platform
