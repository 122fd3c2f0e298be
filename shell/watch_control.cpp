// Watch control and copy trigger: the settle timers between the watcher's
// reports and the copy run, the configuration check, the run state shown,
// and START/STOP.
#include "shell/watch_control.h"

#include "engine/clsqolm.h"
#include "shell/message_box.h"
#include "shell/module1.h"
#include "softbutton/tltext.h"
#include "statusbar/clssbb.h"
#include "window/frmhlavni.h"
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

std::function<bool()> gCopyRunProbe;

bool CopyRunInProgress()
{
    if (gCopyRunProbe)
        return gCopyRunProbe();
    return gEngine && gEngine->CRun() != 0;
}

} // namespace

void SetCopyRunProbe(std::function<bool()> probe)
{
    gCopyRunProbe = std::move(probe);
}

void frmhlavni::mDW_Notify()
{
    bChanged = true;
    tmrH[1]->stop();
    // Switching an active timer on again keeps its rhythm; QTimer::start
    // would begin a new period.
    if (!tmrH[0]->isActive())
        tmrH[0]->start();
}

void frmhlavni::tmrH_Timer(int Index)
{
    if (!gEngine)
        return;
    if (Index == 0) {
        bChanged = false;
        if (CopyRunInProgress())
            return; // tick again until the run is over
        tmrH[0]->stop();
        tmrH[1]->start();
        return;
    }
    if (bChanged) {
        tmrH[1]->stop();
        return;
    }
    tmrH[0]->stop();
    tmrH[1]->stop();
    RunCopy();
}

void frmhlavni::RunCopy()
{
    if (!CheckSetup())
        return;
    if (!bHidden)
        sbb->sbbSetIconText(LanguageText(TextId::Copying, Language), clssbb::kSunken,
                            clssbb::kIconInformation);
    const qint32 failures = gEngine->fCopyFiles();
    if (failures != 0) {
        if (!bHidden)
            sbb->sbbSetIconText(LanguageText(TextId::CopyFailedShort, Language), clssbb::kSunken,
                                clssbb::kIconWarning);
        if (bMessages)
            ShowBox(BoxKind::Error,
                    LanguageText(TextId::CopyFailedLong, Language) + gEngine->eRFullList(),
                    isVisible() ? this : nullptr);
    }
    // A box may have been open while the window unloaded.
    if (!bHidden && gEngine)
        sbb->sbbSetIconText(kTitle, clssbb::kSunken, clssbb::kIconWindow);
}

bool frmhlavni::CheckSetup()
{
    struct Missing {
        TextId message;
        QLineEdit* focus;
    };
    const bool backupOn = gEngine->DBEnable() != 0;
    const Missing* missing = nullptr;
    const Missing noSource{TextId::NoSourceFolder, nullptr};
    const Missing noBackup{TextId::NoBackupFolder, nullptr};
    const Missing noExtensions{TextId::NoExtensions, txtH[3]};
    const Missing noDestinations{TextId::NoDestinations, txtH[1]};
    if (gEngine->DFrom().isEmpty())
        missing = &noSource;
    else if (backupOn && gEngine->DBackup().isEmpty())
        missing = &noBackup;
    else if (gEngine->fECount() == 0)
        missing = &noExtensions;
    else if (gEngine->dWCount() == 0)
        missing = &noDestinations;

    if (bHidden)
        return missing == nullptr;
    if (!missing) {
        sbb->sbbSetIconText(kTitle, clssbb::kSunken, clssbb::kIconWindow);
        return true;
    }
    sbb->sbbSetIconText(LanguageText(missing->message, Language), clssbb::kSunken,
                        clssbb::kIconError);
    if (missing->focus && isVisible())
        missing->focus->setFocus();
    return false;
}

void frmhlavni::ShowRunState(bool running)
{
    shH->setFillColor(running ? QColor(0, 255, 0) : QColor(255, 0, 0));
    tlText* button = tlH[9];
    button->setCaption(running ? QStringLiteral("STOP") : QStringLiteral("START"));
    button->setForeColor(running ? kRed : kSystemButtonText);
    button->Font().setBold(running);
    if (QWidget* surface = button->hwnd())
        surface->update();
}

void frmhlavni::StartStop()
{
    if (bWatching)
        StopWatch();
    else if (CheckSetup())
        StartWatch(gEngine->DFrom(), false);
    ShowRunState(bWatching);
}
