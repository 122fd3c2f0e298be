// Watch control and copy trigger: the settle timers between the watcher's
// reports and the copy run, the configuration check, the run state shown,
// and START/STOP.
#include "shell/watch_control.h"

#include "engine/copy_engine.h"
#include "shell/message_box.h"
#include "shell/program.h"
#include "softbutton/soft_button.h"
#include "statusbar/status_bar.h"
#include "window/main_window.h"
#include "window/run_indicator.h"
#include "window/texts.h"

#include <QColor>
#include <QLineEdit>
#include <QTimer>

namespace
{

const QString kTitle = QStringLiteral("Pelorix");
constexpr quint32 kRed = 0x000000FF;              // 0x00BBGGRR
constexpr quint32 kSystemButtonText = 0x80000012; // system colour 18

// While empty, copyRunInProgress asks the engine instead.
std::function<bool()> gCopyRunProbe;

// A probe that is set wins over the engine. With neither, no run counts as in progress.
bool copyRunInProgress()
{
    if (gCopyRunProbe)
        return gCopyRunProbe();
    return gEngine && gEngine->isRunning() != 0;
}

} // namespace

void SetCopyRunProbe(std::function<bool()> probe)
{
    gCopyRunProbe = std::move(probe);
}

void MainWindow::onFolderChanged()
{
    changedSinceSettle = true;
    // A change during the confirm wait cancels it, so the quiet period has to begin again from
    // tmrH[0].
    tmrH[1]->stop();
    // Switching an active timer on again keeps its rhythm; QTimer::start
    // would begin a new period.
    if (!tmrH[0]->isActive())
        tmrH[0]->start();
}

void MainWindow::onSettleTimer(int Index)
{
    if (!gEngine)
        return;
    if (Index == 0) {
        // Cleared before the run test, so the flag tells the confirm tick only about changes that
        // came after the latest settle tick.
        changedSinceSettle = false;
        if (copyRunInProgress())
            return; // tick again until the run is over
        tmrH[0]->stop();
        tmrH[1]->start();
        return;
    }
    // onFolderChanged sets this flag and makes sure tmrH[0] is running, so dropping this tick only
    // puts the run off.
    if (changedSinceSettle) {
        tmrH[1]->stop();
        return;
    }
    // Both timers are off before the run, because a message box may be open during it and a
    // further tick could start a second one.
    tmrH[0]->stop();
    tmrH[1]->stop();
    runCopyAndReport();
}

// Needs gEngine to be set, which onSettleTimer tests first. An incomplete setup ends it before any
// copying.
void MainWindow::runCopyAndReport()
{
    if (!checkSetup())
        return;
    if (!bHidden)
        statusBar->setIconText(languageText(TextId::Copying, Language), StatusFrame::Sunken,
                               StatusIcon::Information);
    const qint32 failures = gEngine->runCopy();
    if (failures != 0) {
        if (!bHidden)
            statusBar->setIconText(languageText(TextId::CopyFailedShort, Language),
                                   StatusFrame::Sunken, StatusIcon::Warning);
        // The box depends on bMessages and not on bHidden, so it can appear for a hidden window,
        // then without a parent.
        if (bMessages)
            showBox(BoxKind::Error,
                    languageText(TextId::CopyFailedLong, Language) + gEngine->errorReport(),
                    isVisible() ? this : nullptr);
    }
    // A box may have been open while the window unloaded.
    if (!bHidden && gEngine)
        statusBar->setIconText(kTitle, StatusFrame::Sunken, StatusIcon::Window);
}

// Only the first gap found is reported: with both extensions and destinations missing, the message
// is about extensions. Needs gEngine to be set.
bool MainWindow::checkSetup()
{
    struct Missing {
        TextId message;
        QLineEdit* focus;
    };
    const bool backupOn = gEngine->backupSwitch() != 0;
    const Missing* missing = nullptr;
    const Missing noSource{TextId::NoSourceFolder, nullptr};
    const Missing noBackup{TextId::NoBackupFolder, nullptr};
    const Missing noExtensions{TextId::NoExtensions, txtH[3]};
    const Missing noDestinations{TextId::NoDestinations, txtH[1]};
    if (gEngine->sourceFolder().isEmpty())
        missing = &noSource;
    else if (backupOn && gEngine->backupFolder().isEmpty())
        missing = &noBackup;
    else if (gEngine->extensionCount() == 0)
        missing = &noExtensions;
    else if (gEngine->destinationCount() == 0)
        missing = &noDestinations;

    // A hidden window gets the answer alone, with no status text and no focus change.
    if (bHidden)
        return missing == nullptr;
    if (!missing) {
        statusBar->setIconText(kTitle, StatusFrame::Sunken, StatusIcon::Window);
        return true;
    }
    statusBar->setIconText(languageText(missing->message, Language), StatusFrame::Sunken,
                           StatusIcon::Error);
    // The two folder cases carry no field to focus.
    if (missing->focus && isVisible())
        missing->focus->setFocus();
    return false;
}

void MainWindow::showRunState(bool running)
{
    shH->setFillColor(running ? QColor(0, 255, 0) : QColor(255, 0, 0));
    SoftButton* button = tlH[9];
    button->setCaption(running ? QStringLiteral("STOP") : QStringLiteral("START"));
    button->setForeColor(running ? kRed : kSystemButtonText);
    button->font().setBold(running);
    // widget() may give null, and then there is nothing to repaint.
    if (QWidget* surface = button->widget())
        surface->update();
}

void MainWindow::startStop()
{
    // The setup is checked only when starting, so an incomplete one never prevents stopping.
    if (watcher.isWatching())
        watcher.stop();
    else if (checkSetup())
        watcher.start(gEngine->sourceFolder());
    // The state is read back from the watcher, not assumed: after a refused setup the button still
    // says START.
    showRunState(watcher.isWatching());
}
