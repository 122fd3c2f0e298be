#pragma once

// A started main window on a settings store of its own, with real folders
// for the source, destinations and backup, for the editing commands' tests.

#include "editing_modal_script.h"

#include "engine/clsqolm.h"
#include "shell/dir_watcher.h"
#include "shell/module1.h"
#include "shell/settings.h"
#include "softbutton/tltext.h"
#include "statusbar/clssbb.h"
#include "window/frmhlavni.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace editing_test
{

// What a stored key reads when it is absent.
inline const QString kAbsent = QStringLiteral("<absent>");

class EditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        m_hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", Folder(QStringLiteral("config")).toLocal8Bit());
        bHidden = false;
        bMessages = true;
    }

    void TearDown() override
    {
        StopWatch();
        m_window.reset();
        gMainWindow = nullptr;
        if (gEngine != nullptr) {
            delete gEngine;
            gEngine = nullptr;
        }
        if (m_hadConfig)
            qputenv("XDG_CONFIG_HOME", m_oldConfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // A folder under the test's temporary root, made when missing.
    QString Folder(const QString& name)
    {
        const QString path = m_root.path() + QLatin1Char('/') + name;
        QDir().mkpath(path);
        return path;
    }

    // A configuration that is complete: source, one extension "dxf" and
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

    // Starts the program's window as a visible run does.
    void Start()
    {
        m_window = std::make_unique<frmhlavni>();
        gMainWindow = m_window.get();
        m_window->Form_Load();
        m_window->activateWindow();
        (void)QTest::qWaitForWindowExposed(m_window.get());
    }

    frmhlavni& W() { return *m_window; }

    // The watcher sees changes only once its first tick has opened the
    // folder's notification.
    static bool WaitUntilWatching()
    {
        return QTest::qWaitFor([] { return CurrentWatchState() == WatchState::Watching; }, 20000);
    }

    static QString Stored(const QString& key) { return GetSetting(key, kAbsent); }

    // The user selects a row (by mouse or keyboard): the selection changes.
    void SelectRow(int list, int row) { W().lstH[list]->setCurrentRow(row); }

    // The rows of a list box as shown.
    QStringList Rows(int list)
    {
        QStringList rows;
        for (int i = 0; i < W().lstH[list]->count(); ++i)
            rows << W().lstH[list]->item(i)->text();
        return rows;
    }

    // A script whose records carry the status bar at each modal window.
    std::unique_ptr<ModalScript> Script()
    {
        return std::make_unique<ModalScript>([this](ModalSeen& seen) {
            if (!m_window)
                return;
            seen.statusText = W().sbb->text();
            seen.statusBorder = W().sbb->border();
            seen.statusIcon = W().sbb->iconSelector();
        });
    }

    // The text of a failed folder check for errno value code.
    static QString CheckFailure(const QString& path, int code)
    {
        return path + QLatin1Char('\n') + gEngine->fErrorS(code);
    }

private:
    QTemporaryDir m_root;
    QByteArray m_oldConfig;
    bool m_hadConfig = false;
    std::unique_ptr<frmhlavni> m_window;
};

} // namespace editing_test
