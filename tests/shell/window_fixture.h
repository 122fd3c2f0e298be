#pragma once

// The main window on a settings store of the test's own, with the boxes it
// opens recorded and answered by the test instead of a user.

#include "shell_fixture.h"

#include "engine/copy_engine.h"
#include "shell/directory_watcher.h"
#include "shell/message_box.h"
#include "shell/program.h"
#include "shell/watch_control.h"
#include "window/main_window.h"

#include <memory>
#include <vector>

namespace shell_test
{

struct BoxSeen {
    BoxKind kind;
    QString text;
};

class WindowTest : public StoreTest
{
protected:
    void SetUp() override
    {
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
        if (m_window)
            m_window->watcher.stop();
        SetBoxHook({});
        SetCopyRunProbe({});
        m_window.reset();
        gMainWindow = nullptr;
        delete gEngine;
        gEngine = nullptr;
        bHidden = false;
        bMessages = true;
        bQuitRequested = false;
    }

    // A window as the program builds it, not yet loaded.
    MainWindow& NewWindow()
    {
        m_window = std::make_unique<MainWindow>();
        gMainWindow = m_window.get();
        return *m_window;
    }

    // A window loaded as at start-up (visible unless bHidden is set).
    MainWindow& LoadedWindow()
    {
        NewWindow().load();
        return *m_window;
    }

    // A complete configuration: source, extension dxf, one destination.
    void StoreComplete(const QByteArray& more = {})
    {
        WriteStore("from=" + Folder(QStringLiteral("src")).toUtf8() +
                   "\nListCountExtension=1\nListExtension1=dxf\nListCountDir=1\nListDir1=" +
                   Folder(QStringLiteral("out")).toUtf8() + "\nListDirExtension1=dxf\n" + more);
    }

    MainWindow& W() { return *m_window; }
    // The window's watcher runs (false before a window is made).
    bool Watching() const { return m_window && m_window->watcher.isWatching(); }

    std::unique_ptr<MainWindow> m_window;
    std::vector<BoxSeen> m_boxes;
    bool m_answer = true; // the answer the "user" gives to every box
};

} // namespace shell_test
