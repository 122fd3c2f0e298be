// Commands that add and remove extensions, and the backup switch.
#include "engine/clsqolm.h"
#include "shell/message_box.h"
#include "shell/module1.h"
#include "shell/settings.h"
#include "softbutton/tltext.h"
#include "statusbar/clssbb.h"
#include "window/frmhlavni.h"
#include "window/texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace
{

// The check box's value as the backup flag counts it: 0 not ticked,
// 1 ticked, 2 grayed (the state the window starts in, before the stored
// flag is set).
qint16 CheckValue(Qt::CheckState state)
{
    switch (state) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        break;
    }
    return 2;
}

} // namespace

void frmhlavni::AddExtension()
{
    StopForEdit();
    const QString extension = txtH[3]->text();
    sbb->sbbSetIconText(LanguageText(TextId::WaitCheckingExtensionDuplicate, Language),
                        clssbb::kRaised, clssbb::kIconInformation);
    if (IsExtensionListed(extension)) {
        ShowBox(BoxKind::Warning, LanguageText(TextId::ExtensionAlreadyListed, Language), this);
    } else {
        // An empty text is written too; reading the list back drops it.
        gEngine->fEAdd(extension);
        StoreAndShowExtensions();
        ClearListSelection(1);
        lstH_Click(1);
    }
    RestartAfterEdit();
}

void frmhlavni::RemoveExtension()
{
    if (SelIndex[1] == -1)
        return;
    StopForEdit();
    const qint32 position = SelectedItemData(1);
    const QString question =
        QuotedQuestion(TextId::RemoveExtensionOpening, gEngine->fEExtension(position),
                       TextId::RemoveExtensionClosing, Language);
    if (ShowBox(BoxKind::Question, question, this)) {
        // Destinations bound to the extension stay as they are.
        gEngine->fERemove(position);
        StoreAndShowExtensions();
        ClearListSelection(1);
        lstH_Click(1);
    }
    RestartAfterEdit();
}

void frmhlavni::ckH_Click()
{
    gEngine->setDBEnable(CheckValue(ckH->checkState()));
    SaveSetting(QStringLiteral("backupenable"), QString::number(gEngine->DBEnable()));
    const bool backupOn = gEngine->DBEnable() != 0;
    lblH[1]->setVisible(backupOn);
    txtH[2]->setVisible(backupOn);
    tlH[4]->hwnd()->setVisible(backupOn);
    // Switching the backup stops watching; the user starts it again.
    StopWatch();
    CheckSetup();
    ShowRunState(false);
}

bool frmhlavni::IsExtensionListed(const QString& feE)
{
    return gEngine->fEFindP(feE) >= 1;
}
