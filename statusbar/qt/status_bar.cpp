/*
 * Puts a status bar widget into a host window and feeds it text, frame and icon. create comes
 * first; setIconText then records the content in the model, picks a pixmap from the source the
 * model names and hands it to the widget. The model also works out the bar's place for fitToHost
 * and decides whether redraw paints at once. Both widgets are held by guarded pointers, which turn
 * null when Qt deletes them.
 */
#include "statusbar/qt/status_bar.h"

#include "statusbar/qt/status_bar_widget.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <array>

namespace
{

struct StandardIcon {
    StatusIcon icon;
    QStyle::StandardPixmap pixmap;
};

// Qt's pictures of the system's standard message icons.
constexpr std::array<StandardIcon, 4> kStandardIcons{{
    {StatusIcon::Error, QStyle::SP_MessageBoxCritical},
    {StatusIcon::Question, QStyle::SP_MessageBoxQuestion},
    {StatusIcon::Warning, QStyle::SP_MessageBoxWarning},
    {StatusIcon::Information, QStyle::SP_MessageBoxInformation},
}};

QPixmap smallCopy(const QIcon& icon)
{
    if (icon.isNull())
        return {};
    // The bar's own copy, exactly 16 x 16 whatever sizes the icon offers.
    const QSize size(StatusBarModel::kIconSize, StatusBarModel::kIconSize);
    const QPixmap pixmap = icon.pixmap(size);
    // QIcon may return a smaller picture than asked for: one of 12 x 12 is stretched to 16 x 16
    // here.
    return pixmap.size() == size ? pixmap : pixmap.scaled(size);
}

QPixmap iconFor(StatusIcon icon, const QWidget& bar, const QWidget* host, const QWidget* parent)
{
    switch (StatusBarModel::iconSource(icon)) {
    case StatusBarModel::IconSource::OwnerWindow: {
        const QWidget* owner = parent ? parent : host;
        return owner ? smallCopy(owner->windowIcon()) : QPixmap();
    }
    case StatusBarModel::IconSource::Application: {
        const QIcon own = QApplication::windowIcon();
        // Without an application icon the style's desktop icon stands in; the Program case below
        // has no such substitute and gives a null pixmap.
        return smallCopy(own.isNull() ? bar.style()->standardIcon(QStyle::SP_DesktopIcon) : own);
    }
    case StatusBarModel::IconSource::Program:
        return smallCopy(QApplication::windowIcon());
    case StatusBarModel::IconSource::Standard:
        for (const StandardIcon& entry : kStandardIcons) {
            if (entry.icon == icon)
                return smallCopy(bar.style()->standardIcon(entry.pixmap, nullptr, &bar));
        }
        // An icon missing from the table ends as a null pixmap, which the widget paints as no
        // icon.
        break;
    case StatusBarModel::IconSource::None:
        break;
    }
    return {};
}

} // namespace

StatusBar::StatusBar() = default;

StatusBar::~StatusBar()
{
    // The bar goes with its host; while the host lives, it goes with us.
    if (m_bar)
        delete m_bar.data();
}

QWidget* StatusBar::create(QWidget* sbhWnd)
{
    m_host = sbhWnd;
    if (!sbhWnd)
        return nullptr;
    if (m_bar)
        delete m_bar.data();
    m_bar = new StatusBarWidget(sbhWnd);
    // The bar has no area until fitToHost gives it its place.
    m_bar->setGeometry(0, 0, 0, 0);
    m_bar->show();
    m_model = {};
    setIconText(QString(), StatusFrame::Flat, StatusIcon::None, nullptr);
    return m_bar;
}

void StatusBar::setIconText(const QString& text, StatusFrame frame, StatusIcon icon,
                            QWidget* parent)
{
    if (!m_bar)
        return;
    // The model must know the new frame before redraw asks it how to paint.
    m_model.show(text.toStdString(), frame, icon);
    m_bar->setContent(text, frame, iconFor(icon, *m_bar, m_host, parent));
    redraw();
}

void StatusBar::fitToHost()
{
    if (!m_bar || !m_host)
        return;
    const StatusBarModel::Place place =
        StatusBarModel::placeIn(m_host->rect().width(), m_host->rect().height());
    m_bar->setGeometry(place.left, place.top, place.width, place.height);
    redraw();
    const QWidget* hostParent = m_host->parentWidget();
    // Under a maximized parent window the bar is disabled, which makes the widget draw its text in
    // grey.
    m_bar->setEnabled(!(hostParent && hostParent->isMaximized()));
}

void StatusBar::redraw()
{
    // repaint draws before it returns, while update waits for the event loop and may merge several
    // requests.
    if (m_model.paintsAtOnce())
        m_bar->repaint();
    else
        m_bar->update();
}

QString StatusBar::text() const
{
    // The text comes from the widget and is empty once that is gone; frame and icon come from the
    // model and outlive it.
    return m_bar ? m_bar->text() : QString();
}

StatusFrame StatusBar::frame() const
{
    return m_model.frame();
}

StatusIcon StatusBar::icon() const
{
    return m_model.icon();
}

QWidget* StatusBar::widget() const
{
    return m_bar;
}
