#include "window/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace
{

// The code of Qt's translation file for each language of the window; ""
// for English, which Qt speaks without one.
struct LanguageCode {
    qint16 language;
    const char* code;
};
constexpr LanguageCode kCodes[] = {{0, "cs"}, {1, "cs"}, {2, ""}, {3, "es"}};

} // namespace

QtTranslations::QtTranslations(QObject* parent, QString folder)
    : QObject(parent), m_folder(std::move(folder))
{
    setObjectName(QStringLiteral("qtTranslations"));
}

// The translator removes itself from the application when it is released.
QtTranslations::~QtTranslations() = default;

QString QtTranslations::installedFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QtTranslations& QtTranslations::of(QObject* owner)
{
    auto* own = owner->findChild<QtTranslations*>(QString(), Qt::FindDirectChildrenOnly);
    return own != nullptr ? *own : *new QtTranslations(owner);
}

void QtTranslations::apply(qint16 language)
{
    const LanguageCode* wanted = nullptr;
    for (const LanguageCode& row : kCodes) {
        if (row.language == language)
            wanted = &row;
    }
    if (wanted == nullptr)
        return;
    const QString code = QString::fromLatin1(wanted->code);
    if (code == m_code)
        return;
    m_translator.reset(); // back to English first
    m_code.clear();
    if (code.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    // Not installed: Qt's texts stay English.
    if (!translator->load(QStringLiteral("qtbase_") + code, m_folder))
        return;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    m_code = code;
}
