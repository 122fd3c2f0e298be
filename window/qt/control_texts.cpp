// The texts the window shows: captions, the texts of the boxes, what a
// screen reader says.
#include "shell/qt/path_codec.h"
#include "softbutton/qt/soft_button.h"
#include "window/qt/control_table.h"
#include "window/qt/widget_view.h"
#include "window/qt/window_controls.h"

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QLineEdit>

namespace
{

// A label keeps its right edge (its design left + width) and takes the
// width of its caption, so that the caption ends just left of its field.
// A caption too long for the room left of its field is set a little
// smaller rather than cut off at the window's edge.
void setLabelCaption(QLabel* label, ControlId id, const QString& caption)
{
    const QRect design = twipsToPixels(controlRow(id));
    label->setText(caption);
    const int room = design.right() + 1;
    label->setFont(QFont()); // the window's font, as the other controls
    constexpr int kSmallestPixels = 8;
    for (int pixels = label->fontInfo().pixelSize();
         label->sizeHint().width() > room && pixels > kSmallestPixels;) {
        QFont smaller = label->font();
        smaller.setPixelSize(--pixels);
        label->setFont(smaller);
    }
    const int width = label->sizeHint().width();
    label->setGeometry(room - width, design.top(), width, design.height());
}

} // namespace

void WidgetView::setText(ControlId id, const std::string& text)
{
    const QString caption = QString::fromStdString(text);
    QWidget* widget = m_controls.widgetOf(id);
    if (SoftButton* button = m_controls.softButtonOf(id))
        button->setCaption(caption);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        setLabelCaption(label, id, caption);
    else if (auto* box = qobject_cast<QLineEdit*>(widget))
        box->setText(platform::textFromNameBytes(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(caption);
}

void WidgetView::setPathText(ControlId id, const std::filesystem::path& path)
{
    if (auto* box = qobject_cast<QLineEdit*>(m_controls.widgetOf(id)))
        box->setText(platform::textFromPath(path));
}

void WidgetView::setAccessibleName(ControlId id, const std::string& name)
{
    // An empty name leaves the control named by its caption. Set only when
    // it changes: each setting tells screen readers of a new name.
    QWidget* widget = m_controls.widgetOf(id);
    const QString accessible = QString::fromStdString(name);
    if (widget->accessibleName() != accessible)
        widget->setAccessibleName(accessible);
}
