// The copy run's report, the configuration check, the run state shown, and
// START/STOP.
#include "engine/copy_engine.h"
#include "platform/app_identity.h"
#include "platform/linux/ini_log_writer.h"
#include "platform/linux/path_codec.h"
#include "shell/linux/directory_watcher.h"
#include "shell/qt/message_box.h"
#include "softbutton/qt/soft_button.h"
#include "statusbar/qt/status_bar.h"
#include "window/qt/main_window.h"
#include "window/qt/run_indicator.h"
#include "window/qt/texts.h"
#include "window/qt/window_colours.h"

#include <QLineEdit>

namespace
{

// The log could not be written: where (the path as shown), and why.
QString logNotWrittenText(Language language, const QString& path, const QString& reason)
{
    QString text = languageText(TextId::LogNotWritten, language) + path;
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return text;
}

// What a run with failures shows: the status text, the box's kind and the
// text before the failure list.
struct FailureReport {
    TextId status;
    BoxKind box;
    QString opening;
};

// A run whose every failure is a source that reached its destinations but
// could not be deleted lost no copy: it says so, as a warning. Any other
// failure leads with the copy failure, and the box adds the delete
// sentence when some sources also stayed behind; the list below tells
// each entry's kind by its marker.
FailureReport failureReportOf(qint32 failures, qint32 deletions, Language language)
{
    const QString stayed = languageText(TextId::DeleteFailedLong, language);
    if (deletions == failures)
        return {TextId::DeleteFailedShort, BoxKind::Warning, stayed};
    QString opening = languageText(TextId::CopyFailedLong, language);
    if (deletions > 0)
        opening += QLatin1Char('\n') + stayed;
    return {TextId::CopyFailedShort, BoxKind::Error, opening};
}

} // namespace

void MainWindow::runCopyAndReport()
{
    if (!m_services.engine || !checkSetup())
        return;
    const bool hidden = m_services.options.hidden;
    if (!hidden)
        m_statusBar->setIconText(languageText(TextId::Copying, m_language), StatusFrame::Sunken,
                                 StatusIcon::Information);
    const qint32 failures = engine().runCopy();
    // Taken now: a box may be open while the window unloads.
    const int logError = engine().logWriteError();
    const QString logPath = platform::textFromPath(engine().errorLogPath());
    const QString logReason = QString::fromStdString(engine().errorText(logError)).trimmed();
    if (failures != 0) {
        const FailureReport report =
            failureReportOf(failures, engine().deletionFailureCount(), m_language);
        if (!hidden)
            m_statusBar->setIconText(languageText(report.status, m_language), StatusFrame::Sunken,
                                     StatusIcon::Warning);
        // Without a display the box goes to standard error, where each
        // failure must stay one line.
        if (m_services.options.failureBoxes)
            m_services.boxes.show(report.box,
                                  report.opening +
                                      QString::fromStdString(m_services.headless
                                                                 ? engine().errorReportAsLogged()
                                                                 : engine().errorReport()),
                                  isVisible() ? this : nullptr);
    }
    // Nobody sees the status bar of a hidden run or of one without a
    // display: a log that lost lines is said on standard error there, the
    // only trace such a run leaves.
    if (logError != 0 && (hidden || m_services.headless))
        sayOnStandardError(
            logNotWrittenText(m_language, platform::escapeLoggedName(logPath), logReason));
    // A box may have been open while the window unloaded.
    if (hidden || !m_services.engine)
        return;
    if (logError != 0)
        m_statusBar->setIconText(
            logNotWrittenText(m_language, platform::displayPath(logPath), logReason),
            StatusFrame::Sunken, StatusIcon::Error);
    else if (const qint32 written = engine().beingWrittenCount(); failures == 0 && written > 0)
        // No failure, but not everything moved: files that a writer still
        // has open wait, and the user sees why they are still there.
        m_statusBar->setIconText(languageText(TextId::StillBeingWritten, m_language) +
                                     QString::number(written),
                                 StatusFrame::Sunken, StatusIcon::Information);
    else
        m_statusBar->setIconText(QLatin1String(platform::kAppTitle), StatusFrame::Sunken,
                                 StatusIcon::Window);
}

bool MainWindow::checkSetup()
{
    struct Missing {
        TextId message;
        QLineEdit* focus;
    };
    const bool backupOn = engine().backupSwitch() != 0;
    const Missing* missing = nullptr;
    const Missing noSource{TextId::NoSourceFolder, nullptr};
    const Missing noBackup{TextId::NoBackupFolder, nullptr};
    const Missing noExtensions{TextId::NoExtensions, m_controls.extensionBox};
    const Missing noDestinations{TextId::NoDestinations, m_controls.destinationBox};
    if (engine().sourceFolder().empty())
        missing = &noSource;
    else if (backupOn && engine().backupFolder().empty())
        missing = &noBackup;
    else if (engine().extensionCount() == 0)
        missing = &noExtensions;
    else if (engine().destinationCount() == 0)
        missing = &noDestinations;

    if (m_services.options.hidden)
        return missing == nullptr;
    if (!missing) {
        m_statusBar->setIconText(QLatin1String(platform::kAppTitle), StatusFrame::Sunken,
                                 StatusIcon::Window);
        return true;
    }
    m_statusBar->setIconText(languageText(missing->message, m_language), StatusFrame::Sunken,
                             StatusIcon::Error);
    if (missing->focus && isVisible())
        missing->focus->setFocus();
    return false;
}

void MainWindow::showRunState(bool running)
{
    m_controls.runIndicator->setFillColor(running ? window_colours::kWatchingFill
                                                  : window_colours::kStoppedFill);
    SoftButton* button = m_controls.startStop;
    button->setCaption(running ? QStringLiteral("STOP") : QStringLiteral("START"));
    button->setForeColor(running ? window_colours::kStopCaption : window_colours::kStartCaption);
    button->font().setBold(running);
    if (QWidget* surface = button->widget())
        surface->update();
}

void MainWindow::startStop()
{
    DirectoryWatcher& watcher = m_services.watcher;
    if (watcher.isWatching())
        watcher.stop();
    else if (checkSetup())
        watcher.start(platform::textFromPath(engine().sourceFolder()));
    showRunState(watcher.isWatching());
}
