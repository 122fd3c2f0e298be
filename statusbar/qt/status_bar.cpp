#include "statusbar/qt/status_bar.h"

#include "statusbar/qt/status_bar_widget.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <array>

namespace
{

constexpr int kMargin = 2;
constexpr int kHeight = 20;

struct StandardIcon {
    qint32 selector;
    QStyle::StandardPixmap pixmap;
};

// The standard icons by their classic resource numbers; 32512 and 32517
// are handled apart (application, and the program's own icon).
constexpr std::array<StandardIcon, 4> kStandardIcons{{
    {32513, QStyle::SP_MessageBoxCritical},
    {32514, QStyle::SP_MessageBoxQuestion},
    {32515, QStyle::SP_MessageBoxWarning},
    {32516, QStyle::SP_MessageBoxInformation},
}};

QPixmap smallCopy(const QIcon& icon)
{
    if (icon.isNull())
        return {};
    // The bar's own copy, exactly 16 x 16 whatever sizes the icon offers.
    const QSize size(StatusBarWidget::kIconSize, StatusBarWidget::kIconSize);
    const QPixmap pixmap = icon.pixmap(size);
    return pixmap.size() == size ? pixmap : pixmap.scaled(size);
}

QPixmap iconFor(StatusIcon selector, const QWidget& bar, const QWidget* host, const QWidget* parent)
{
    if (selector == StatusIcon::Window) {
        const QWidget* owner = parent ? parent : host;
        return owner ? smallCopy(owner->windowIcon()) : QPixmap();
    }
    if (selector == StatusIcon::Application) {
        const QIcon own = QApplication::windowIcon();
        return smallCopy(own.isNull() ? bar.style()->standardIcon(QStyle::SP_DesktopIcon) : own);
    }
    if (selector == StatusIcon::Program)
        return smallCopy(QApplication::windowIcon());
    for (const StandardIcon& entry : kStandardIcons) {
        if (entry.selector == static_cast<qint32>(selector))
            return smallCopy(bar.style()->standardIcon(entry.pixmap, nullptr, &bar));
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
    m_bar->setGeometry(0, 0, 0, 0);
    m_bar->show();
    m_frame = StatusFrame::Flat;
    setIconText(QString(), StatusFrame::Flat, StatusIcon::None, nullptr);
    return m_bar;
}

void StatusBar::setIconText(const QString& text, StatusFrame frame, StatusIcon icon,
                            QWidget* parent)
{
    if (!m_bar)
        return;
    m_bar->setContent(text, frame, iconFor(icon, *m_bar, m_host, parent));
    m_frame = frame;
    m_icon = icon;
    redraw();
}

void StatusBar::fitToHost()
{
    if (!m_bar || !m_host)
        return;
    const QRect client = m_host->rect();
    m_bar->setGeometry(kMargin, client.bottom() + 1 - kMargin - kHeight,
                       client.width() - 2 * kMargin, kHeight);
    redraw();
    const QWidget* hostParent = m_host->parentWidget();
    m_bar->setEnabled(!(hostParent && hostParent->isMaximized()));
}

void StatusBar::redraw()
{
    // A wait text must be on screen before a blocking check starts, so the
    // bordered types paint at once; a flat text waits for the next paint.
    if (m_frame == StatusFrame::Flat)
        m_bar->update();
    else
        m_bar->repaint();
}

QString StatusBar::text() const
{
    return m_bar ? m_bar->text() : QString();
}

StatusFrame StatusBar::frame() const
{
    return m_frame;
}

StatusIcon StatusBar::icon() const
{
    return m_icon;
}

QWidget* StatusBar::widget() const
{
    return m_bar;
}
