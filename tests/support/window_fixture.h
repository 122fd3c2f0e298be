#pragma once

// A main window on a settings store of the test's own (XDG_CONFIG_HOME in
// a temporary folder), with the message boxes answered by the test and
// recorded, and real folders for a complete configuration.

#include "engine/copy_engine.h"
#include "shell/message_box.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "softbutton/soft_button.h"
#include "statusbar/status_bar.h"
#include "window/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace window_test
{

// What a stored key reads when it is absent.
inline const QString kAbsent = QStringLiteral("<absent>");

struct BoxSeen {
    BoxKind kind;
    QString text;
};

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // Closing the window must not end the test program's event loops.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", Folder(QStringLiteral("config")).toLocal8Bit());
        bHidden = false;
        bMessages = true;
        bQuitRequested = false;
        AnswerBoxesHere();
    }

    // Boxes go to the test (the default): recorded, questions answered
    // with AnswerQuestions' choice. SetBoxHook({}) shows real boxes.
    void AnswerBoxesHere()
    {
        SetBoxHook([this](BoxKind kind, const QString& text) {
            m_boxes.push_back({kind, text});
            return m_answer;
        });
    }

    void TearDown() override
    {
        if (m_window) {
            // Close as the user does, answering Yes, so the unload runs.
            AnswerBoxesHere();
            m_answer = true;
            m_window->close();
            m_window.reset();
        }
        gMainWindow = nullptr;
        delete gEngine;
        gEngine = nullptr;
        SetBoxHook({});
        bQuitRequested = false;
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // A folder under the test's temporary root, made when missing.
    QString Folder(const QString& name) const
    {
        const QString path = m_root.path() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }

    // A complete configuration: a source folder, the extension "dxf" and
    // one destination for it; backup off.
    void StoreCompleteConfiguration()
    {
        writeSetting(QStringLiteral("from"), Folder(QStringLiteral("src")));
        writeSetting(QStringLiteral("backupenable"), QStringLiteral("0"));
        writeSetting(QStringLiteral("ListCountExtension"), QStringLiteral("1"));
        writeSetting(QStringLiteral("ListExtension1"), QStringLiteral("dxf"));
        writeSetting(QStringLiteral("ListCountDir"), QStringLiteral("1"));
        writeSetting(QStringLiteral("ListDir1"), Folder(QStringLiteral("out")));
        writeSetting(QStringLiteral("ListDirExtension1"), QStringLiteral("dxf"));
    }

    // The window constructed (construction) but not loaded.
    MainWindow& Construct()
    {
        m_window = std::make_unique<MainWindow>();
        gMainWindow = m_window.get();
        return *m_window;
    }

    // Starts the window as a visible run does, and waits until it shows.
    MainWindow& Start()
    {
        Construct();
        m_window->load();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    MainWindow& W() { return *m_window; }
    // The window's watcher runs (false before a window is made).
    bool Watching() const { return m_window && m_window->watcher.isWatching(); }
    bool HasWindow() const { return m_window != nullptr; }
    // The window is gone (after a confirmed close): forget it.
    void ForgetWindow() { m_window.reset(); }

    static QString Stored(const QString& key) { return readSetting(key, kAbsent); }

    // Real boxes from now on; the first one that opens is read into seen
    // and answered with button.
    struct RealBox {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };
    void AnswerNextRealBox(QMessageBox::StandardButton button, RealBox& seen)
    {
        SetBoxHook({});
        m_realBoxTimer = std::make_unique<QTimer>();
        m_realBoxTimer->setInterval(20);
        QObject::connect(m_realBoxTimer.get(), &QTimer::timeout, [this, button, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_realBoxTimer->stop();
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            if (QAbstractButton* answer = box->button(button))
                answer->click();
            else
                box->reject();
        });
        m_realBoxTimer->start();
    }

    // The answer the next question boxes get (OK boxes ignore it).
    void AnswerQuestions(bool yes) { m_answer = yes; }
    const std::vector<BoxSeen>& Boxes() const { return m_boxes; }

private:
    QTemporaryDir m_root;
    QByteArray m_oldConfig;
    bool m_hadConfig = false;
    bool m_answer = true;
    std::vector<BoxSeen> m_boxes;
    std::unique_ptr<QTimer> m_realBoxTimer;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace window_test
