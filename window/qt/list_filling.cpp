// Filling the two list boxes from the engine. Each row carries the 1-based
// position of its engine entry as item data; the editing commands find
// the entry through it, never through the row's text.
#include "engine/copy_engine.h"
#include "platform/linux/path_codec.h"
#include "shell/qt/ini_settings_store.h"
#include "softbutton/qt/soft_button.h"
#include "window/qt/main_window.h"

#include <QLineEdit>
#include <QListWidget>

namespace
{

void appendRow(QListWidget* list, const QString& text, qint32 position)
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, position);
}

} // namespace

void MainWindow::fillExtensions()
{
    const MainWindowControls& c = m_controls;
    c.extensionList->clear();
    const qint32 count = engine().extensionCount();
    // Without extensions no destination can be bound: the destination row
    // is closed (the list still shows its rows).
    const bool haveExtensions = count > 0;
    c.destinationBox->setEnabled(haveExtensions);
    if (!haveExtensions)
        c.destinationBox->setText(QString());
    c.destinationBrowse->setEnabled(haveExtensions);
    c.destinationList->setEnabled(haveExtensions);
    for (qint32 i = 1; i <= count; ++i)
        appendRow(c.extensionList, platform::textFromNameBytes(engine().extension(i)), i);
}

void MainWindow::fillDestinations()
{
    m_controls.destinationList->clear();
    const qint32 count = engine().destinationCount();
    for (qint32 i = 1; i <= count; ++i)
        appendRow(m_controls.destinationList,
                  platform::textFromPath(engine().destinationPattern(i)), i);
}

void MainWindow::storeAndShowExtensions()
{
    m_services.settings.saveExtensions(engine());
    m_services.settings.loadExtensions(engine());
    fillExtensions();
}

void MainWindow::storeAndShowDestinations()
{
    m_services.settings.saveDestinations(engine());
    m_services.settings.loadDestinations(engine());
    fillDestinations();
}
