// Placeholder: the status bar.
#include "statusbar/clssbb.h"

class StatusBarWidget : public QWidget
{
};

clssbb::clssbb() = default;
clssbb::~clssbb() = default;
// Remembers the host but makes no widget, so the caller gets null.
QWidget* clssbb::sbbCreate(QWidget* sbhWnd)
{
    m_host = sbhWnd;
    return nullptr;
}
// Keeps the border and icon selector for their getters; the text is dropped, and text() stays
// empty.
void clssbb::sbbSetIconText(const QString&, qint32 sbBorder, qint32 sbIcon, QWidget*)
{
    m_border = sbBorder;
    m_iconSelector = sbIcon;
}
void clssbb::sbbResize() {}
QString clssbb::text() const
{
    return {};
}
qint32 clssbb::border() const
{
    return m_border;
}
qint32 clssbb::iconSelector() const
{
    return m_iconSelector;
}
QWidget* clssbb::widget() const
{
    return m_bar;
}
