// Commands that set the source and backup folders and add and remove
// destinations.
#include "engine/copy_engine.h"
#include "platform/linux/path_codec.h"
#include "shell/qt/ini_settings_store.h"
#include "shell/qt/message_box.h"
#include "softbutton/qt/soft_button.h"
#include "statusbar/qt/status_bar.h"
#include "window/qt/folder_picker.h"
#include "window/qt/main_window.h"
#include "window/qt/texts.h"
#include "window/qt/typed_folder_check.h"

#include <QLineEdit>
#include <QListWidget>

#include <string>

namespace
{

// A stored folder's key as chooseStoredFolder takes it: the schema's
// spelling, a NUL-terminated literal.
const char* settingKeyName(Setting key)
{
    return settingEntry(key).name.data();
}

} // namespace

void MainWindow::chooseStoredFolder(TextId title, const char* key, QLineEdit* box,
                                    std::filesystem::path (CopyEngine::*folder)() const,
                                    void (CopyEngine::*setFolder)(const std::filesystem::path&))
{
    stopForEdit();
    // A cancelled dialog gives "" and keeps the folder: cancelling must
    // not wipe the configuration.
    const QString path = browseFolder(languageText(title, m_language), this, m_services.boxes,
                                      platform::textFromPath((engine().*folder)()));
    if (!path.isEmpty()) {
        (engine().*setFolder)(platform::pathFromText(path));
        const QString stored = platform::textFromPath((engine().*folder)());
        m_services.settings.write(*settingNamed(key), stored);
        box->setText(stored);
    }
    restartAfterEdit();
}

void MainWindow::chooseSourceFolder()
{
    chooseStoredFolder(TextId::TitleSourceFolder, settingKeyName(Setting::SourceFolder),
                       m_controls.sourceBox, &CopyEngine::sourceFolder,
                       &CopyEngine::setSourceFolder);
}

void MainWindow::chooseDestinationFolder()
{
    // Only fills the text box; the destination is added by its own button.
    m_controls.destinationBox->setText(
        browseFolder(languageText(TextId::TitleDestinationFolder, m_language), this,
                     m_services.boxes, m_controls.destinationBox->text()));
    m_controls.destinationBox->setFocus();
}

void MainWindow::chooseBackupFolder()
{
    chooseStoredFolder(TextId::TitleBackupFolder, settingKeyName(Setting::BackupFolder),
                       m_controls.backupBox, &CopyEngine::backupFolder,
                       &CopyEngine::setBackupFolder);
}

void MainWindow::addTypedDestination()
{
    const MainWindowControls& c = m_controls;
    MessageBoxes& boxes = m_services.boxes;
    // The new destination takes the extension selected in the list, never
    // the text of the extension box.
    if (m_selectedExtension == -1) {
        boxes.show(BoxKind::Error, languageText(TextId::SelectExtensionFirst, m_language), this);
        c.extensionBox->setText(QString());
        c.extensionList->setFocus();
        return;
    }
    // Typed paths are taken as typed: a trailing "/" makes another folder.
    const QString path = c.destinationBox->text();
    // The check may take long for a path that cannot be reached; the bar
    // paints the wait text before it starts.
    m_statusBar->setIconText(languageText(TextId::WaitCheckingPath, m_language),
                             StatusFrame::Raised, StatusIcon::Information);
    if (const auto refusal = typedFolderRefusal(path, m_language)) {
        boxes.show(BoxKind::Error, *refusal, this);
        c.destinationBox->setFocus();
        return;
    }
    m_statusBar->setIconText(languageText(TextId::WaitCheckingPathDuplicate, m_language),
                             StatusFrame::Raised, StatusIcon::Information);
    const std::string extension =
        engine().extension(selectedPosition(c.extensionList, m_selectedExtension));
    if (engine().findDestination(platform::pathFromText(path), extension) >= 1) {
        boxes.show(BoxKind::Warning, languageText(TextId::PathAlreadyListed, m_language), this);
        c.destinationBox->setFocus();
    } else {
        engine().addDestination(platform::pathFromText(path), extension);
        c.destinationBox->setText(QString());
        c.extensionBox->setText(QString());
        storeAndShowDestinations();
        // Both lists end unselected, with the buttons as an unselected row
        // leaves them.
        m_selectedDestination = -1;
        m_selectedExtension = -1;
        clearSelection(c.destinationList);
        clearSelection(c.extensionList);
        for (SoftButton* button :
             {c.addDestination, c.removeDestination, c.addExtension, c.removeExtension})
            button->setEnabled(false);
    }
    refreshAfterEdit();
}

void MainWindow::removeSelectedDestination()
{
    if (m_selectedDestination == -1)
        return;
    stopForEdit();
    const qint32 position = selectedPosition(m_controls.destinationList, m_selectedDestination);
    const QString question =
        quotedQuestion(TextId::RemoveDestinationOpening,
                       platform::textFromPath(engine().destinationPattern(position)),
                       TextId::RemoveDestinationClosing, m_language);
    if (m_services.boxes.show(BoxKind::Question, question, this)) {
        engine().removeDestination(position);
        storeAndShowDestinations();
        clearSelection(m_controls.destinationList);
        onDestinationSelected();
    }
    restartAfterEdit();
}
