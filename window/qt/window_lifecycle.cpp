// Start-up and shutdown of the main window as the controller drives them:
// the load, the placement, the first showing, and the close request.
#include "statusbar/qt/status_bar.h"
#include "window/qt/main_window.h"
#include "window/qt/window_placement.h"

#include <QCloseEvent>
#include <QScreen>

void MainWindow::load()
{
    m_controller.load();
}

void MainWindow::placeWindow(const WindowPlacement& placement)
{
    m_statusBar->create(this);
    move(placement.left, placement.top);
    resize(qMax(1, placement.width - kWindowFrameAllowance.width()),
           qMax(1, placement.height - kWindowFrameAllowance.height()));
}

void MainWindow::showWindow()
{
    show();
}

bool MainWindow::isShown() const
{
    return isVisible();
}

std::optional<WindowGeometry> MainWindow::geometry() const
{
    if (!m_shownOnce)
        return std::nullopt;
    const QPoint position = pos();
    const QSize extent = size() + kWindowFrameAllowance;
    QRect area(0, 0, extent.width(), extent.height());
    if (const QScreen* display = screen())
        area = display->virtualGeometry();
    const auto notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    return WindowGeometry{
        .window = {position.x(), position.y(), extent.width(), extent.height()},
        .screen = {area.x(), area.y(), area.width(), area.height()},
        .normal = !(windowState() & notNormal),
    };
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    const bool wasLoaded = m_controller.isLoaded();
    if (!m_controller.closeRequested()) {
        event->ignore();
        return;
    }
    if (wasLoaded)
        emit unloaded();
    event->accept();
}

// The status bar follows the window's foot.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_statusBar->fitToHost();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is moved and sized to its stored placement before it is
    // shown; from the first show on, that size is fixed, so the user
    // cannot resize the window (window managers then offer no maximise).
    if (minimumSize() != maximumSize())
        setFixedSize(size());
    m_shownOnce = true;
}
