#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

class QTranslator;

// Qt's own texts (the buttons of message boxes, the folder dialog) in the
// window's language: Qt's translation of the language is installed in the
// application while that language is chosen. English, and a language whose
// translation is not installed, leave Qt's English texts.
class QtTranslations : public QObject
{
    Q_OBJECT
public:
    // folder holds Qt's translation files (qtbase_cs.qm, ...).
    explicit QtTranslations(QObject* parent, QString folder = installedFolder());
    ~QtTranslations() override;

    // The folder the Qt in use finds its own translations in.
    static QString installedFolder();

    // The translations that owner owns, made on first use.
    static QtTranslations& of(QObject* owner);

    // Follows language (0 or 1 Czech, 2 English, 3 Spanish); any other
    // value leaves what is installed, as it leaves the window's captions.
    void apply(qint16 language);

    // The language code of the installed translation ("cs", "es"), empty
    // when Qt speaks English.
    QString installedCode() const { return m_code; }

private:
    QString m_folder;
    QString m_code;
    std::unique_ptr<QTranslator> m_translator;
};
