// Commands that set the source and backup folders and add and remove
// destinations.
#include "engine/clsqolm.h"
#include "shell/message_box.h"
#include "shell/module1.h"
#include "shell/settings.h"
#include "softbutton/tltext.h"
#include "statusbar/clssbb.h"
#include "window/folder_picker.h"
#include "window/frmhlavni.h"
#include "window/texts.h"

#include <QLineEdit>
#include <QListWidget>

void frmhlavni::ChooseSourceFolder()
{
    StopForEdit();
    // A cancelled dialog gives "", which is stored like any other choice.
    gEngine->setDFrom(BrowseFolder(LanguageText(TextId::TitleSourceFolder, Language), this));
    SaveSetting(QStringLiteral("from"), gEngine->DFrom());
    txtH[0]->setText(gEngine->DFrom());
    RestartAfterEdit();
}

void frmhlavni::ChooseDestinationFolder()
{
    // Only fills the text box; the destination is added by tlH(2).
    txtH[1]->setText(BrowseFolder(LanguageText(TextId::TitleDestinationFolder, Language), this));
    txtH[1]->setFocus();
}

void frmhlavni::ChooseBackupFolder()
{
    StopForEdit();
    gEngine->setDBackup(BrowseFolder(LanguageText(TextId::TitleBackupFolder, Language), this));
    SaveSetting(QStringLiteral("backup"), gEngine->DBackup());
    txtH[2]->setText(gEngine->DBackup());
    RestartAfterEdit();
}

void frmhlavni::AddDestination()
{
    // The new destination takes the extension selected in the list, never
    // the text of the extension box.
    if (SelIndex[1] == -1) {
        ShowBox(BoxKind::Error, LanguageText(TextId::SelectExtensionFirst, Language), this);
        txtH[3]->setText(QString());
        lstH[1]->setFocus();
        return;
    }
    // Typed paths are taken as typed: a trailing "/" makes another folder.
    const QString path = txtH[1]->text();
    // The check may take long for a path that cannot be reached; the bar
    // paints the wait text before it starts.
    sbb->sbbSetIconText(LanguageText(TextId::WaitCheckingPath, Language), clssbb::kRaised,
                        clssbb::kIconInformation);
    if (!IsFolder(path)) {
        // Take the reason before anything else can leave another one.
        const QString text = path + QLatin1Char('\n') + gEngine->fErrorS(0);
        ShowBox(BoxKind::Error, text, this);
        txtH[1]->setFocus();
        return;
    }
    sbb->sbbSetIconText(LanguageText(TextId::WaitCheckingPathDuplicate, Language), clssbb::kRaised,
                        clssbb::kIconInformation);
    const QString extension = gEngine->fEExtension(SelectedItemData(1));
    if (IsDirListed(path, extension)) {
        ShowBox(BoxKind::Warning, LanguageText(TextId::PathAlreadyListed, Language), this);
        txtH[1]->setFocus();
    } else {
        gEngine->dWAdd(path, extension);
        txtH[1]->setText(QString());
        txtH[3]->setText(QString());
        StoreAndShowDirs();
        // Both lists end unselected, with the buttons as an unselected row
        // leaves them.
        for (int list = 0; list < int(lstH.size()); ++list) {
            SelIndex[list] = -1;
            ClearListSelection(list);
        }
        for (const int button : {2, 3, 5, 6})
            tlH[button]->setEnabled(false);
    }
    RefreshAfterEdit();
}

void frmhlavni::RemoveDestination()
{
    if (SelIndex[0] == -1)
        return;
    StopForEdit();
    const qint32 position = SelectedItemData(0);
    const QString question =
        QuotedQuestion(TextId::RemoveDestinationOpening, gEngine->dWFullPath(position),
                       TextId::RemoveDestinationClosing, Language);
    if (ShowBox(BoxKind::Question, question, this)) {
        gEngine->dWRemove(position);
        StoreAndShowDirs();
        ClearListSelection(0);
        lstH_Click(0);
    }
    RestartAfterEdit();
}

bool frmhlavni::IsDirListed(const QString& dwD, const QString& dwE)
{
    return gEngine->dWFindP(dwD, dwE) >= 1;
}
