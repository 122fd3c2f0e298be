// Commands that set the source and backup folders and add and remove
// destinations.
#include "engine/copy_engine.h"
#include "shell/message_box.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "softbutton/soft_button.h"
#include "statusbar/status_bar.h"
#include "window/folder_picker.h"
#include "window/main_window.h"
#include "window/texts.h"
#include "window/typed_folder_check.h"

#include <QLineEdit>
#include <QListWidget>

void MainWindow::chooseSourceFolder()
{
    stopForEdit();
    // A cancelled dialog gives "" and keeps the folder: cancelling must
    // not wipe the configuration.
    const QString path = browseFolder(languageText(TextId::TitleSourceFolder, Language), this,
                                      gEngine->sourceFolder());
    if (!path.isEmpty()) {
        gEngine->setSourceFolder(path);
        writeSetting(QStringLiteral("from"), gEngine->sourceFolder());
        txtH[0]->setText(gEngine->sourceFolder());
    }
    restartAfterEdit();
}

void MainWindow::chooseDestinationFolder()
{
    // Only fills the text box; the destination is added by tlH(2).
    txtH[1]->setText(browseFolder(languageText(TextId::TitleDestinationFolder, Language), this,
                                  txtH[1]->text()));
    txtH[1]->setFocus();
}

void MainWindow::chooseBackupFolder()
{
    stopForEdit();
    // As for the source folder, a cancel keeps the folder.
    const QString path = browseFolder(languageText(TextId::TitleBackupFolder, Language), this,
                                      gEngine->backupFolder());
    if (!path.isEmpty()) {
        gEngine->setBackupFolder(path);
        writeSetting(QStringLiteral("backup"), gEngine->backupFolder());
        txtH[2]->setText(gEngine->backupFolder());
    }
    restartAfterEdit();
}

void MainWindow::addTypedDestination()
{
    // The new destination takes the extension selected in the list, never
    // the text of the extension box.
    if (selectedRows[1] == -1) {
        showBox(BoxKind::Error, languageText(TextId::SelectExtensionFirst, Language), this);
        txtH[3]->setText(QString());
        lstH[1]->setFocus();
        return;
    }
    // Typed paths are taken as typed: a trailing "/" makes another folder.
    const QString path = txtH[1]->text();
    // The check may take long for a path that cannot be reached; the bar
    // paints the wait text before it starts.
    statusBar->setIconText(languageText(TextId::WaitCheckingPath, Language), StatusFrame::Raised,
                           StatusIcon::Information);
    if (const auto refusal = TypedFolderRefusal(path, Language)) {
        showBox(BoxKind::Error, *refusal, this);
        txtH[1]->setFocus();
        return;
    }
    statusBar->setIconText(languageText(TextId::WaitCheckingPathDuplicate, Language),
                           StatusFrame::Raised, StatusIcon::Information);
    const QString extension = gEngine->extension(selectedItemData(1));
    if (isDestinationListed(path, extension)) {
        showBox(BoxKind::Warning, languageText(TextId::PathAlreadyListed, Language), this);
        txtH[1]->setFocus();
    } else {
        gEngine->addDestination(path, extension);
        txtH[1]->setText(QString());
        txtH[3]->setText(QString());
        storeAndShowDestinations();
        // Both lists end unselected, with the buttons as an unselected row
        // leaves them.
        for (int list = 0; list < int(lstH.size()); ++list) {
            selectedRows[list] = -1;
            clearListSelection(list);
        }
        for (const int button : {2, 3, 5, 6})
            tlH[button]->setEnabled(false);
    }
    refreshAfterEdit();
}

void MainWindow::removeSelectedDestination()
{
    if (selectedRows[0] == -1)
        return;
    stopForEdit();
    const qint32 position = selectedItemData(0);
    const QString question =
        quotedQuestion(TextId::RemoveDestinationOpening, gEngine->destinationPattern(position),
                       TextId::RemoveDestinationClosing, Language);
    if (showBox(BoxKind::Question, question, this)) {
        gEngine->removeDestination(position);
        storeAndShowDestinations();
        clearListSelection(0);
        onListClicked(0);
    }
    restartAfterEdit();
}

bool MainWindow::isDestinationListed(const QString& dwD, const QString& dwE)
{
    return gEngine->findDestination(dwD, dwE) >= 1;
}
