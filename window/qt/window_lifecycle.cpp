// Start-up and shutdown of the main window: load, showMain, the close
// request and the unload with the window placement.
#include "engine/copy_engine.h"
#include "platform/app_identity.h"
#include "platform/linux/path_codec.h"
#include "shell/linux/directory_watcher.h"
#include "shell/qt/ini_settings_store.h"
#include "shell/qt/message_box.h"
#include "shell/qt/quit_request.h"
#include "shell/qt/settle_control.h"
#include "statusbar/qt/status_bar.h"
#include "window/qt/control_table.h"
#include "window/qt/main_window.h"
#include "window/qt/qt_translations.h"
#include "window/qt/texts.h"
#include "window/qt/window_placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSize>

namespace
{

// The schema keeps a stored placement within reach of a pixel count.
int storedPixels(const IniSettingsStore& settings, Setting key)
{
    return qRound(settings.twips(key) / kTwipsPerPixel);
}

float pixelsAsTwips(int pixels)
{
    return float(pixels) * kTwipsPerPixel;
}

} // namespace

void MainWindow::load()
{
    IniSettingsStore& settings = m_services.settings;
    CopyEngine& engine = m_services.engine.emplace(m_services.copySystem);
    engine.setWriterCheck(&m_services.watcher.writerCheck());
    m_selectedDestination = -1;
    m_selectedExtension = -1;
    m_language = Language(settings.integer(Setting::Language));
    QtTranslations::of(this).apply(qint16(m_language)); // boxes of a hidden start too
    engine.setSourceFolder(platform::pathFromText(settings.text(Setting::SourceFolder)));
    engine.setBackupFolder(platform::pathFromText(settings.text(Setting::BackupFolder)));
    engine.setBackupSwitch(std::int16_t(settings.integer(Setting::BackupSwitch)));
    settings.loadExtensions(engine);
    settings.loadDestinations(engine);

    if (!m_services.options.hidden) {
        showMain(checkSetup());
        return;
    }
    if (checkSetup()) {
        m_services.watcher.start(platform::textFromPath(engine.sourceFolder()));
        return;
    }
    m_services.boxes.show(BoxKind::Error,
                          languageText(TextId::IncompleteAtHiddenStart, m_language));
    if (m_services.headless) {
        m_services.quit.request(1); // there is nobody to show the window to
        return;
    }
    if (m_services.quit.isRequested())
        return; // a termination signal came while the box was open
    showMain(false);
}

void MainWindow::showMain(bool setupComplete)
{
    const IniSettingsStore& settings = m_services.settings;
    const int left = storedPixels(settings, Setting::WindowLeft);
    const int top = storedPixels(settings, Setting::WindowTop);
    const int width = storedPixels(settings, Setting::WindowWidth);
    const int height = storedPixels(settings, Setting::WindowHeight);
    m_statusBar->create(this);
    // The invisible "none" switch is selected from the start; any other
    // switch is a change, and its handler stores and applies the language.
    m_controls.languageSwitch(m_language)->setChecked(true);
    applyLanguage();
    move(left, top);
    resize(qMax(1, width - kWindowFrameAllowance.width()),
           qMax(1, height - kWindowFrameAllowance.height()));
    show();
    m_controls.sourceBox->setText(platform::textFromPath(engine().sourceFolder()));
    m_controls.backupBox->setText(platform::textFromPath(engine().backupFolder()));
    // The box starts grayed, so this is always a change: its handler stores
    // the switch and shows the backup row.
    m_controls.backupSwitch->setCheckState(engine().backupSwitch() != 0 ? Qt::Checked
                                                                        : Qt::Unchecked);
    fillExtensions();
    fillDestinations();
    showRunState(setupComplete);
    if (setupComplete)
        m_services.watcher.start(platform::textFromPath(engine().sourceFolder()));
}

bool MainWindow::confirmClose()
{
    if (m_services.options.hidden || m_services.quit.isRequested())
        return true;
    const QString question = quotedQuestion(TextId::QuitOpening, QLatin1String(platform::kAppTitle),
                                            TextId::QuitClosing, m_language);
    return m_services.boxes.show(BoxKind::Question, question, this);
}

void MainWindow::storePlacement()
{
    // Only a window that was shown, in its normal state, has a placement
    // worth keeping.
    const auto notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!m_shownOnce || (windowState() & notNormal))
        return;
    const QPoint position = pos();
    const QSize extent = size() + kWindowFrameAllowance;
    QRect area = QRect(0, 0, extent.width(), extent.height());
    if (const QScreen* display = screen())
        area = display->virtualGeometry();
    const int screenRight = area.x() + area.width();
    const int screenBottom = area.y() + area.height();
    const int width =
        position.x() + extent.width() > screenRight ? screenRight - position.x() : extent.width();
    const int height = position.y() + extent.height() > screenBottom ? screenBottom - position.y()
                                                                     : extent.height();
    m_services.settings.write(SettingWrites()
                                  .twips(Setting::WindowLeft, pixelsAsTwips(qMax(0, position.x())))
                                  .twips(Setting::WindowTop, pixelsAsTwips(qMax(0, position.y())))
                                  .twips(Setting::WindowWidth, pixelsAsTwips(width))
                                  .twips(Setting::WindowHeight, pixelsAsTwips(height)));
}

void MainWindow::unload()
{
    storePlacement();
    // The settle timers end with the window; none may ask for a run
    // without an engine.
    m_services.settle.stop();
    m_services.engine.reset();
    emit unloaded();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_services.engine) { // unloaded already
        event->accept();
        return;
    }
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    if (m_services.watcher.isWatching())
        m_services.watcher.stop();
    unload();
    event->accept();
}
