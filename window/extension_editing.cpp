// Commands that add and remove extensions, and the backup switch.
#include "engine/copy_engine.h"
#include "shell/message_box.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "softbutton/soft_button.h"
#include "statusbar/status_bar.h"
#include "window/extension_check.h"
#include "window/main_window.h"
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
qint16 checkValue(Qt::CheckState state)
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

void MainWindow::addTypedExtension()
{
    const QString extension = txtH[3]->text();
    // Refused before anything changes, the watcher included.
    if (!ExtensionAllowed(extension)) {
        statusBar->setIconText(languageText(TextId::ExtensionHasSlashOrNul, Language),
                               StatusFrame::Sunken, StatusIcon::Error);
        txtH[3]->setFocus();
        return;
    }
    stopForEdit();
    statusBar->setIconText(languageText(TextId::WaitCheckingExtensionDuplicate, Language),
                           StatusFrame::Raised, StatusIcon::Information);
    if (isExtensionListed(extension)) {
        showBox(BoxKind::Warning, languageText(TextId::ExtensionAlreadyListed, Language), this);
    } else {
        // An empty text is written too; reading the list back drops it.
        gEngine->addExtension(extension);
        storeAndShowExtensions();
        clearListSelection(1);
        onListClicked(1);
    }
    restartAfterEdit();
}

void MainWindow::removeSelectedExtension()
{
    if (selectedRows[1] == -1)
        return;
    stopForEdit();
    const qint32 position = selectedItemData(1);
    const QString question =
        quotedQuestion(TextId::RemoveExtensionOpening, gEngine->extension(position),
                       TextId::RemoveExtensionClosing, Language);
    if (showBox(BoxKind::Question, question, this)) {
        // Destinations bound to the extension stay as they are.
        gEngine->removeExtension(position);
        storeAndShowExtensions();
        clearListSelection(1);
        onListClicked(1);
    }
    restartAfterEdit();
}

void MainWindow::onBackupSwitchClicked()
{
    gEngine->setBackupSwitch(checkValue(ckH->checkState()));
    writeSetting(QStringLiteral("backupenable"), QString::number(gEngine->backupSwitch()));
    const bool backupOn = gEngine->backupSwitch() != 0;
    lblH[1]->setVisible(backupOn);
    txtH[2]->setVisible(backupOn);
    tlH[4]->widget()->setVisible(backupOn);
    // Switching the backup stops watching; the user starts it again.
    watcher.stop();
    checkSetup();
    showRunState(false);
}

bool MainWindow::isExtensionListed(const QString& feE)
{
    return gEngine->findExtension(feE) >= 1;
}
