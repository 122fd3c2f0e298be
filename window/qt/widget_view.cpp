/*
 * Carries out the controller's requests on the Qt window. Placement comes in with the frame
 * included, is fitted to the screens and loses the frame allowance before the resize; geometry
 * adds the same allowance back. Paths and texts change between standard and Qt types on the way in
 * and out.
 */
#include "window/qt/widget_view.h"

#include "shell/qt/path_codec.h"
#include "statusbar/qt/status_bar.h"
#include "window/placement_on_screens.h"
#include "window/qt/folder_picker.h"
#include "window/qt/qt_translations.h"
#include "window/qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <vector>

void WidgetView::placeWindow(const WindowPlacement& placement)
{
    m_statusBar.create(&m_window);
    // What the screens can show now; the stored placement itself stays as
    // it is until the window's close stores where it then stands.
    std::vector<WindowPlacement> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        // The available area leaves out space the desktop reserves, such as panels.
        areas.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    const WindowPlacement shown = placementOnScreens(placement, areas);
    m_window.move(shown.left, shown.top);
    // A stored 400 by 300 becomes 394 by 268 here, and geometry gives 400 by 300 again. The lower
    // bound of 1 keeps a stored size within the allowance from turning zero or negative.
    m_window.resize(qMax(1, shown.width - kWindowFrameAllowance.width()),
                    qMax(1, shown.height - kWindowFrameAllowance.height()));
}

void WidgetView::showWindow()
{
    m_window.show();
}

bool WidgetView::isShown() const
{
    return m_window.isVisible();
}

std::optional<WindowGeometry> WidgetView::geometry() const
{
    if (!m_shownOnce)
        return std::nullopt;
    const QPoint position = m_window.pos();
    const QSize extent = m_window.size() + kWindowFrameAllowance;
    // Stands in when Qt names no screen: an area just as large as the window.
    QRect area(0, 0, extent.width(), extent.height());
    if (const QScreen* display = m_window.screen())
        area = display->virtualGeometry();
    // One of these bits is enough to make normal false, since position and size are then not those
    // of the restored window.
    const auto notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    return WindowGeometry{
        .window = {position.x(), position.y(), extent.width(), extent.height()},
        .screen = {area.x(), area.y(), area.width(), area.height()},
        .normal = !(m_window.windowState() & notNormal),
    };
}

std::optional<std::filesystem::path> WidgetView::chooseFolder(const std::string& title,
                                                              const std::filesystem::path& start)
{
    const std::optional<QString> chosen =
        askForFolder(QString::fromStdString(title), &m_window, platform::textFromPath(start));
    // No choice stays distinct from a chosen path.
    if (!chosen)
        return std::nullopt;
    return platform::pathFromText(*chosen);
}

void WidgetView::useLanguage(Language language)
{
    QtTranslations::of(&m_window).apply(qint16(language));
}

void WidgetView::closeWindow()
{
    // Queued: the caller (the run's report) finishes before the close.
    QMetaObject::invokeMethod(
        &m_window, [window = &m_window] { window->close(); }, Qt::QueuedConnection);
}
