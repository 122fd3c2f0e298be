// Control events routed to the window's handlers by control index, and
// the steps that the editing commands share.
#include "engine/copy_engine.h"
#include "shell/program.h"
#include "softbutton/soft_button.h"
#include "window/main_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

namespace
{

constexpr int kKeyEnter = 13;
constexpr int kKeyDelete = 46;

// The commands behind the buttons tlH(0)..tlH(9); an empty slot does
// nothing (tlH(7) and tlH(8) are links that raise no click).
using Command = void (MainWindow::*)();
constexpr Command kButtonCommands[] = {
    &MainWindow::chooseSourceFolder,        // 0
    &MainWindow::chooseDestinationFolder,   // 1
    &MainWindow::addTypedDestination,       // 2
    &MainWindow::removeSelectedDestination, // 3
    &MainWindow::chooseBackupFolder,        // 4
    &MainWindow::addTypedExtension,         // 5
    &MainWindow::removeSelectedExtension,   // 6
    nullptr,                                // 7
    nullptr,                                // 8
    &MainWindow::startStop,                 // 9
};

// Which button a text box feeds: its text enables the button, and Enter
// in the box runs the button's command.
struct TextBoxButton {
    int box;
    int button;
};
constexpr TextBoxButton kTextBoxButtons[] = {
    {1, 2}, // destination folder -> add a destination
    {3, 5}, // extension -> add an extension
};

// Delete in a list box runs the removal of its selected entry.
constexpr int kListRemoveButton[] = {3, 6};

// The row whose selection the user sees, -1 when none is selected.
int SelectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

} // namespace

void MainWindow::connectControlEvents()
{
    for (int i = 0; i < int(tlH.size()); ++i) {
        connect(tlH[i], &SoftButton::clicked, this, [this, i] { onButtonClicked(i); });
        connect(tlH[i], &SoftButton::hoverChanged, this,
                [this, i](bool mme) { onButtonHover(i, mme); });
    }
    connect(tlKonec, &SoftButton::clicked, this, &MainWindow::onCloseClicked);
    // textChanged comes for typing and for texts the program sets alike,
    // as the handlers expect; it does not come when the text stays the same.
    for (int i = 0; i < int(txtH.size()); ++i) {
        connect(txtH[i], &QLineEdit::textChanged, this, [this, i] { onTextChanged(i); });
        txtH[i]->installEventFilter(this);
    }
    // A list's click handler runs whenever its selection changes, by mouse
    // or keyboard. The program clears selections through
    // clearListSelection, which runs no handler; a list rebuilt while a row
    // was selected runs it once, which only reads the now empty selection.
    for (int i = 0; i < int(lstH.size()); ++i) {
        connect(lstH[i], &QListWidget::itemSelectionChanged, this, [this, i] { onListClicked(i); });
        lstH[i]->installEventFilter(this);
    }
    connect(ckH, &QCheckBox::stateChanged, this, [this] { onBackupSwitchClicked(); });
    for (int i = 0; i < int(optH.size()); ++i) {
        connect(optH[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                onLanguageClicked(i);
        });
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Enter and Delete have a meaning to the handlers. Other keys
        // pass as 0: their Qt codes may equal the classic ones (the period
        // is 46 in Qt, the code of Delete).
        const int keyCode = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? kKeyEnter
                            : key->key() == Qt::Key_Delete                              ? kKeyDelete
                                                                                        : 0;
        for (int i = 0; i < int(txtH.size()); ++i) {
            if (watched == txtH[i])
                onTextKeyDown(i, keyCode, int(key->modifiers()));
        }
        for (int i = 0; i < int(lstH.size()); ++i) {
            if (watched == lstH[i])
                onListKeyDown(i, keyCode, int(key->modifiers()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::onButtonClicked(int Index)
{
    if (Index < 0 || Index >= int(std::size(kButtonCommands)))
        return;
    if (const Command command = kButtonCommands[Index])
        (this->*command)();
}

void MainWindow::onTextChanged(int Index)
{
    for (const TextBoxButton& pair : kTextBoxButtons) {
        if (pair.box == Index)
            tlH[pair.button]->setEnabled(!txtH[Index]->text().isEmpty());
    }
}

void MainWindow::onTextKeyDown(int Index, int KeyCode, int /*Shift*/)
{
    if (KeyCode != kKeyEnter)
        return;
    // Enter runs the command even while its button is disabled.
    for (const TextBoxButton& pair : kTextBoxButtons) {
        if (pair.box == Index)
            onButtonClicked(pair.button);
    }
}

void MainWindow::onListClicked(int Index)
{
    if (Index < 0 || Index >= int(lstH.size()))
        return;
    const int row = SelectedRow(lstH[Index]);
    selectedRows[Index] = qint16(row);
    // For no selection the position is -1, which the engine answers with "".
    const qint32 position = selectedItemData(Index);
    if (Index == 0) {
        // A selected destination serves as a template for a new one.
        txtH[1]->setText(gEngine->destinationFolder(position));
        txtH[3]->setText(gEngine->destinationExtension(position));
        tlH[3]->setEnabled(row >= 0);
        tlH[2]->setEnabled(false);
    } else {
        txtH[3]->setText(gEngine->extension(position));
        tlH[6]->setEnabled(row >= 0);
        tlH[5]->setEnabled(false);
    }
}

void MainWindow::onListKeyDown(int Index, int KeyCode, int /*Shift*/)
{
    if (KeyCode == kKeyDelete && Index >= 0 && Index < int(std::size(kListRemoveButton)))
        onButtonClicked(kListRemoveButton[Index]);
}

void MainWindow::stopForEdit()
{
    showRunState(false);
    watcher.stop();
}

void MainWindow::restartAfterEdit()
{
    const bool ok = checkSetup();
    if (ok)
        watcher.start(gEngine->sourceFolder());
    showRunState(ok);
}

void MainWindow::refreshAfterEdit()
{
    const bool ok = checkSetup();
    showRunState(watcher.isWatching() && ok);
}

qint32 MainWindow::selectedItemData(int Index) const
{
    const QListWidgetItem* item = lstH[Index]->item(selectedRows[Index]);
    return item != nullptr ? item->data(Qt::UserRole).toInt() : -1;
}

void MainWindow::clearListSelection(int Index)
{
    const QSignalBlocker blocker(lstH[Index]);
    lstH[Index]->clearSelection();
}
