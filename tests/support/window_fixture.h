#pragma once

// A main window on a settings store of the test's own (XDG_CONFIG_HOME in
// a temporary folder), with the message boxes answered by the test and
// recorded, and real folders for a complete configuration.

#include "engine/clsqolm.h"
#include "shell/message_box.h"
#include "shell/module1.h"
#include "shell/settings.h"
#include "softbutton/tltext.h"
#include "statusbar/clssbb.h"
#include "window/frmhlavni.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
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
        SetBoxHook([this](BoxKind kind, const QString& text) {
            m_boxes.push_back({kind, text});
            return m_answer;
        });
    }

    void TearDown() override
    {
        if (m_window) {
            // Close as the user does, answering Yes, so the unload runs.
            m_answer = true;
            m_window->close();
            m_window.reset();
        }
        StopWatch();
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
        SaveSetting(QStringLiteral("from"), Folder(QStringLiteral("src")));
        SaveSetting(QStringLiteral("backupenable"), QStringLiteral("0"));
        SaveSetting(QStringLiteral("ListCountExtension"), QStringLiteral("1"));
        SaveSetting(QStringLiteral("ListExtension1"), QStringLiteral("dxf"));
        SaveSetting(QStringLiteral("ListCountDir"), QStringLiteral("1"));
        SaveSetting(QStringLiteral("ListDir1"), Folder(QStringLiteral("out")));
        SaveSetting(QStringLiteral("ListDirExtension1"), QStringLiteral("dxf"));
    }

    // The window constructed (Form_Initialize) but not loaded.
    frmhlavni& Construct()
    {
        m_window = std::make_unique<frmhlavni>();
        gMainWindow = m_window.get();
        return *m_window;
    }

    // Starts the window as a visible run does, and waits until it shows.
    frmhlavni& Start()
    {
        Construct();
        m_window->Form_Load();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    frmhlavni& W() { return *m_window; }
    bool HasWindow() const { return m_window != nullptr; }
    // The window is gone (after a confirmed close): forget it.
    void ForgetWindow() { m_window.reset(); }

    static QString Stored(const QString& key) { return GetSetting(key, kAbsent); }

    // The answer the next question boxes get (OK boxes ignore it).
    void AnswerQuestions(bool yes) { m_answer = yes; }
    const std::vector<BoxSeen>& Boxes() const { return m_boxes; }

private:
    QTemporaryDir m_root;
    QByteArray m_oldConfig;
    bool m_hadConfig = false;
    bool m_answer = true;
    std::vector<BoxSeen> m_boxes;
    std::unique_ptr<frmhlavni> m_window;
};

} // namespace window_test
