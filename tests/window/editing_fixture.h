#pragma once

// A started main window on a settings store of its own, with real folders
// for the source, destinations and backup, for the editing commands' tests.

#include "editing_modal_script.h"

#include "support/window_fixture.h"

#include "engine/copy_engine.h"
#include "shell/directory_watcher.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "softbutton/soft_button.h"
#include "statusbar/status_bar.h"
#include "window/main_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace editing_test
{

using window_test::kAbsent;

// The shared window fixture with real message boxes, which the editing
// tests answer through a modal script.
class EditingTest : public window_test::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        SetBoxHook({});
    }

    // The watcher sees changes only once its first tick has opened the
    // folder's notification.
    bool WaitUntilWatching()
    {
        return QTest::qWaitFor([this] { return W().watcher.state() == WatchState::Watching; },
                               20000);
    }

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
            if (!HasWindow())
                return;
            seen.statusText = W().statusBar->text();
            seen.statusBorder = W().statusBar->frame();
            seen.statusIcon = W().statusBar->icon();
        });
    }

    // The text of a failed folder check for errno value code.
    static QString CheckFailure(const QString& path, int code)
    {
        return path + QLatin1Char('\n') + gEngine->errorText(code);
    }
};

} // namespace editing_test
