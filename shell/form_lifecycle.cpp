// Start-up and shutdown of the main window: load, showMain, the close
// request and the unload with the window placement.
#include "engine/copy_engine.h"
#include "shell/message_box.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "shell/window_placement.h"
#include "softbutton/soft_button.h"
#include "statusbar/status_bar.h"
#include "window/main_window.h"
#include "window/qt_translations.h"
#include "window/texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSize>
#include <QTimer>

namespace
{

constexpr int kTwipsPerPixel = 15;

// Placement keys and their defaults, in twips.
struct PlacementKey {
    const char* key;
    float def;
};
constexpr PlacementKey kLeft{"hleft", 0};
constexpr PlacementKey kTop{"htop", 0};
constexpr PlacementKey kWidth{"hwidth", 12000};
constexpr PlacementKey kHeight{"hheight", 2835};

// Far beyond any screen: keeps a damaged value from overflowing pixels.
constexpr float kMaxPixels = 100000;

int StoredPixels(const PlacementKey& key, bool mustBePositive)
{
    float twips = readSettingFloat(QLatin1String(key.key), key.def);
    if (mustBePositive && twips <= 0)
        twips = key.def; // a window that ended beyond the screen's edge
    return qRound(qBound(-kMaxPixels, twips / kTwipsPerPixel, kMaxPixels));
}

QString PixelsAsTwips(int pixels)
{
    return floatToText(float(pixels) * kTwipsPerPixel);
}

// A stored number the program itself would not have written counts as
// absent.
qint16 storedInRange(const char* key, qint16 low, qint16 high)
{
    const qint16 value = readSettingInt16(QLatin1String(key), 0);
    return value >= low && value <= high ? value : 0;
}

} // namespace

void MainWindow::load()
{
    gEngine = new CopyEngine;
    gEngine->setWriterCheck(&watcher.writerCheck());
    selectedRows = {-1, -1};
    Language = storedInRange("language", 0, 3);
    QtTranslations::Of(this).apply(Language); // boxes of a hidden start too
    gEngine->setSourceFolder(readSetting(QStringLiteral("from"), QString()));
    gEngine->setBackupFolder(readSetting(QStringLiteral("backup"), QString()));
    gEngine->setBackupSwitch(storedInRange("backupenable", 0, 1));
    loadExtensions();
    loadDestinations();
    // The settle windows are measured in whole periods: keep them exact.
    for (QTimer* timer : tmrH)
        timer->setTimerType(Qt::PreciseTimer);

    if (!bHidden) {
        showMain(checkSetup());
        return;
    }
    if (checkSetup()) {
        watcher.start(gEngine->sourceFolder());
        return;
    }
    showBox(BoxKind::Error, languageText(TextId::IncompleteAtHiddenStart, Language));
    if (runIsHeadless()) {
        requestQuit(1); // there is nobody to show the window to
        return;
    }
    if (bQuitRequested)
        return; // a termination signal came while the box was open
    showMain(false);
}

void MainWindow::showMain(bool ok)
{
    const int left = StoredPixels(kLeft, false);
    const int top = StoredPixels(kTop, false);
    const int width = StoredPixels(kWidth, true);
    const int height = StoredPixels(kHeight, true);
    statusBar->create(this);
    // optH(0) is selected from the start; any other switch is a change,
    // and its handler stores and applies the language.
    optH[Language]->setChecked(true);
    applyLanguage();
    move(left, top);
    resize(qMax(1, width - kWindowFrameAllowance.width()),
           qMax(1, height - kWindowFrameAllowance.height()));
    show();
    txtH[0]->setText(gEngine->sourceFolder());
    txtH[2]->setText(gEngine->backupFolder());
    // The box starts grayed, so this is always a change: its handler stores
    // the switch and shows the backup row.
    ckH->setCheckState(gEngine->backupSwitch() != 0 ? Qt::Checked : Qt::Unchecked);
    fillExtensions();
    fillDestinations();
    showRunState(ok);
    if (ok)
        watcher.start(gEngine->sourceFolder());
}

void MainWindow::askToClose(bool& Cancel, int /*UnloadMode*/)
{
    if (!bHidden && !bQuitRequested) {
        const QString question = quotedQuestion(TextId::QuitOpening, QStringLiteral("Pelorix"),
                                                TextId::QuitClosing, Language);
        if (!showBox(BoxKind::Question, question, this)) {
            Cancel = true;
            return;
        }
    }
    if (watcher.isWatching())
        watcher.stop();
}

void MainWindow::unload(bool& /*Cancel*/)
{
    // Only a window that was shown, in its normal state, has a placement
    // worth keeping.
    const auto notNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (shownOnce && !(windowState() & notNormal)) {
        const QPoint position = pos();
        const QSize extent = size() + kWindowFrameAllowance;
        QRect area = QRect(0, 0, extent.width(), extent.height());
        if (const QScreen* display = screen())
            area = display->virtualGeometry();
        const int screenRight = area.x() + area.width();
        const int screenBottom = area.y() + area.height();
        const int width = position.x() + extent.width() > screenRight ? screenRight - position.x()
                                                                      : extent.width();
        const int height = position.y() + extent.height() > screenBottom
                               ? screenBottom - position.y()
                               : extent.height();
        writeSettings({{QStringLiteral("hleft"), PixelsAsTwips(qMax(0, position.x()))},
                       {QStringLiteral("htop"), PixelsAsTwips(qMax(0, position.y()))},
                       {QStringLiteral("hwidth"), PixelsAsTwips(width)},
                       {QStringLiteral("hheight"), PixelsAsTwips(height)}});
    }
    // The settle timers go with the window; none may tick without an engine.
    for (QTimer* timer : tmrH)
        timer->stop();
    delete gEngine;
    gEngine = nullptr;
    gMainWindow = nullptr;
    mainWindowUnloaded();
}

void MainWindow::onCloseClicked()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!gEngine) { // unloaded already
        event->accept();
        return;
    }
    bool cancel = false;
    askToClose(cancel, 0);
    if (!cancel)
        unload(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}
