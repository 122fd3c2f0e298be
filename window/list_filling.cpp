// Filling the two list boxes from the engine. Each row carries the 1-based
// position of its engine entry as item data; the editing commands find
// the entry through it, never through the row's text.
#include "engine/copy_engine.h"
#include "shell/program.h"
#include "softbutton/soft_button.h"
#include "window/main_window.h"

#include <QLineEdit>
#include <QListWidget>

namespace
{

void AppendRow(QListWidget* list, const QString& text, qint32 position)
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, position);
}

} // namespace

void MainWindow::fillExtensions()
{
    lstH[1]->clear();
    const qint32 count = gEngine->extensionCount();
    // Without extensions no destination can be bound: the destination row
    // is closed (the list still shows its rows).
    const bool haveExtensions = count > 0;
    txtH[1]->setEnabled(haveExtensions);
    if (!haveExtensions)
        txtH[1]->setText(QString());
    tlH[1]->setEnabled(haveExtensions);
    lstH[0]->setEnabled(haveExtensions);
    for (qint32 i = 1; i <= count; ++i)
        AppendRow(lstH[1], gEngine->extension(i), i);
}

void MainWindow::fillDestinations()
{
    lstH[0]->clear();
    const qint32 count = gEngine->destinationCount();
    for (qint32 i = 1; i <= count; ++i)
        AppendRow(lstH[0], gEngine->destinationPattern(i), i);
}

void MainWindow::storeAndShowExtensions()
{
    saveExtensions();
    loadExtensions();
    fillExtensions();
}

void MainWindow::storeAndShowDestinations()
{
    saveDestinations();
    loadDestinations();
    fillDestinations();
}
