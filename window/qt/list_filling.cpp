// The two list boxes. Each row carries the engine position it stands for
// as item data.
#include "shell/qt/path_codec.h"
#include "window/qt/widget_view.h"
#include "window/qt/window_controls.h"

#include <QListWidget>
#include <QSignalBlocker>

void WidgetView::fillList(ControlId id, const std::vector<ListRow>& rows)
{
    QListWidget* list = m_controls.listOf(id);
    // The selection that a refill drops is no choice of the user's.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const ListRow& row : rows) {
        auto* item = new QListWidgetItem(platform::textFromPath(row.text), list);
        item->setData(Qt::UserRole, row.position);
    }
}

void WidgetView::clearSelection(ControlId id)
{
    QListWidget* list = m_controls.listOf(id);
    const QSignalBlocker blocker(list);
    list->clearSelection();
}
