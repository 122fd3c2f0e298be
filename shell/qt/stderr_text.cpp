#include "shell/qt/stderr_text.h"

#include "platform/app_identity.h"
#include "shell/qt/path_codec.h"

#include <QList>
#include <QString>

namespace platform
{
namespace
{

void appendEscapedByte(QString* out, unsigned char byte)
{
    out->append(QStringLiteral("\\x"));
    out->append(QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper());
}

// One line of the message: odd bytes as the window shows them (\xHH), and
// control characters likewise, so that one line of it stays one line.
QByteArray escapedLine(QStringView line)
{
    QString out;
    for (const QChar c : displayPath(line)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            appendEscapedByte(&out, static_cast<unsigned char>(c.unicode()));
        else
            out.append(c);
    }
    return out.toUtf8();
}

} // namespace

QByteArray standardErrorText(QStringView message)
{
    const QByteArray prefix = QByteArray(kAppTitle) + ": ";
    QByteArray text;
    for (const QStringView line : message.split(QLatin1Char('\n')))
        text += prefix + escapedLine(line) + '\n';
    return text;
}

} // namespace platform
