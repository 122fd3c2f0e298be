// Filling the two list boxes from the engine. Each row carries the 1-based
// position of its engine entry as item data; the editing commands find
// the entry through it, never through the row's text.
#include "engine/clsqolm.h"
#include "shell/module1.h"
#include "softbutton/tltext.h"
#include "window/frmhlavni.h"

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

void frmhlavni::FillExtensions()
{
    lstH[1]->clear();
    const qint32 count = gEngine->fECount();
    // Without extensions no destination can be bound: the destination row
    // is closed (the list still shows its rows).
    const bool haveExtensions = count > 0;
    txtH[1]->setEnabled(haveExtensions);
    if (!haveExtensions)
        txtH[1]->setText(QString());
    tlH[1]->setEnabled(haveExtensions);
    lstH[0]->setEnabled(haveExtensions);
    for (qint32 i = 1; i <= count; ++i)
        AppendRow(lstH[1], gEngine->fEExtension(i), i);
}

void frmhlavni::FillDirs()
{
    lstH[0]->clear();
    const qint32 count = gEngine->dWCount();
    for (qint32 i = 1; i <= count; ++i)
        AppendRow(lstH[0], gEngine->dWFullPath(i), i);
}

void frmhlavni::StoreAndShowExtensions()
{
    SaveExtensions();
    LoadExtensions();
    FillExtensions();
}

void frmhlavni::StoreAndShowDirs()
{
    SaveDirs();
    LoadDirs();
    FillDirs();
}
