#include "window/qt/main_window.h"

#include "statusbar/qt/status_bar.h"
#include "window/qt/control_building.h"
#include "window/qt/event_routing.h"

#include <QCloseEvent>
#include <QIcon>

namespace
{

// Caption bar and system menu with close and minimise, no maximise.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

QIcon applicationIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/window/icons/pelorix-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

MainWindow::MainWindow(const WindowServices& services, MessageBoxes& boxes)
    : QWidget(nullptr, kWindowFlags), m_statusBar(std::make_unique<StatusBar>()),
      m_view(*this, m_controls, *m_statusBar), m_messages(boxes, *this),
      m_controller(ControllerServices{services, m_view, m_messages})
{
    setWindowTitle(QStringLiteral("QOLM"));
    setWindowIcon(applicationIcon());
    // The standard controls are laid out for a small, narrow font (the
    // row captions must fit left of their fields); the soft buttons carry
    // their own.
    QFont small = font();
    small.setFamilies({QStringLiteral("DejaVu Sans Condensed"),
                       QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
                       small.family()});
    small.setPixelSize(11);
    setFont(small);

    m_controls = buildWindowControls(*this);
    m_routing = std::make_unique<EventRouting>(*this, m_controls, m_controller);

    // Design placement; the controller's placeWindow replaces it.
    move(twipsToPixels(45), twipsToPixels(330));
    resize(twipsToPixels(kDesignClientWidth), twipsToPixels(kDesignClientHeight));
}

MainWindow::~MainWindow() = default;

void MainWindow::load()
{
    m_controller.load();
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

// The walk goes by the tab order itself rather than by Qt's focus
// policies: a soft button whose stored focus style is reached by click only
// (the "..." buttons) sets its policy so at every show, yet is a tab stop
// of this window; and the language switches are one stop.
bool MainWindow::focusNextPrevChild(bool next)
{
    if (!m_routing)
        return QWidget::focusNextPrevChild(next);
    return m_routing->moveFocus(next);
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
    m_view.noteShown();
}
