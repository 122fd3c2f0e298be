#include "window/run_report.h"

#include "engine/ascii_text.h"
#include "platform/app_identity.h"
#include "platform/timer.h"
#include "shell/directory_watch.h"
#include "window/controller_context.h"
#include "window/display_path.h"
#include "window/run_progress_text.h"
#include "window/setup_status.h"

#include <string_view>

namespace
{

// The log could not be written: where (the path in the form given), and
// why.
std::string logNotWrittenText(Language language, const std::string& path, const std::string& reason)
{
    std::string text(texts::of(TextId::LogNotWritten, language));
    text += path;
    if (!reason.empty())
        text += ": " + reason;
    return text;
}

// What a run with failures shows: the status text, the box's kind and the
// text before the failure list.
struct FailureReport {
    TextId status;
    MessageKind box;
    std::string opening;
};

// A run whose every failure is a source that reached its destinations but
// could not be deleted lost no copy: it says so, as a warning. Any other
// failure leads with the copy failure, and the box adds the delete
// sentence when some sources also stayed behind; the list below tells
// each entry's kind by its marker.
FailureReport failureReportOf(std::int32_t failures, std::int32_t deletions, Language language)
{
    const std::string stayed(texts::of(TextId::DeleteFailedLong, language));
    if (deletions == failures)
        return {TextId::DeleteFailedShort, MessageKind::Warning, stayed};
    std::string opening(texts::of(TextId::CopyFailedLong, language));
    if (deletions > 0)
        opening += '\n' + stayed;
    return {TextId::CopyFailedShort, MessageKind::Error, opening};
}

RunProgressFigures progressOf(const CopyEngine& engine)
{
    const RunProgress progress = engine.progress();
    return {progress.file, progress.fileNumber, progress.fileCount, progress.bytesDone,
            progress.bytesTotal};
}

// How often the status bar shows where the run stands.
constexpr int kProgressEveryMs = 250;

} // namespace

RunReport::RunReport(ControllerContext& context, SetupStatus& setup)
    : m_context(context), m_setup(setup),
      m_progressTimer(context.services.timers.makeTimer(kProgressEveryMs, [this] { onTick(); }))
{
}

RunReport::~RunReport()
{
    if (m_run.active())
        m_run.join();
}

void RunReport::copyAndReport()
{
    if (!m_context.engine || m_run.active() || m_context.closingAfterRun ||
        !m_setup.checkAndShowSetup())
        return;
    if (!m_context.services.hidden)
        m_context.showStatusText(TextId::Copying, StatusFrame::Sunken, StatusIcon::Information);
    CopyEngine& engine = m_context.loadedEngine();
    m_context.services.watch.lendToRun();
    m_run.start([&engine] { return engine.runCopy(); });
    m_progressTimer->start();
}

void RunReport::onTick()
{
    if (!m_run.active())
        m_progressTimer->stop();
    else if (m_run.finished())
        endAndReport();
    else
        showProgress();
}

void RunReport::showProgress()
{
    if (m_context.services.hidden || !m_context.engine)
        return;
    std::string text = runProgressText(progressOf(*m_context.engine), m_context.language);
    // A window that closes after the run says so, before where the run
    // stands.
    if (m_context.closingAfterRun)
        text = m_context.languageText(TextId::EndsAfterTheRun) +
               (m_run.active() ? ' ' + text : std::string());
    m_context.services.view.showStatus(text, StatusFrame::Sunken, StatusIcon::Information);
}

void RunReport::finishRun()
{
    while (m_run.active())
        endAndReport();
}

void RunReport::endAndReport()
{
    m_progressTimer->stop();
    const std::int32_t failures = m_run.join();
    m_context.services.watch.takeBackFromRun();
    report(failures);
    // The window was closed while the run worked: now it may close.
    if (m_context.closingAfterRun && !m_run.active())
        m_context.services.view.closeWindow();
}

void RunReport::report(std::int32_t failures)
{
    if (!m_context.engine)
        return;
    const ControllerServices& services = m_context.services;
    const bool hidden = services.hidden;
    const Language language = m_context.language;
    CopyEngine& engine = m_context.loadedEngine();
    // Taken now: a box may be open while the window unloads, and the
    // engine goes with it.
    const int logError = engine.logWriteError();
    const std::filesystem::path logPath = engine.errorLogPath();
    // The system's message without the blanks and line breaks at its ends.
    const std::string logReason(trimmedBlanks(engine.errorText(logError)));
    const std::int32_t written = engine.beingWrittenCount();
    if (failures != 0) {
        const FailureReport report =
            failureReportOf(failures, engine.deletionFailureCount(), language);
        if (!hidden)
            m_context.showStatusText(report.status, StatusFrame::Sunken, StatusIcon::Warning);
        // Without a display the box goes to standard error, where each
        // failure must stay one line.
        if (services.failureBoxes)
            services.messages.showBox(
                report.box, report.opening + (services.headless ? engine.errorReportAsLogged()
                                                                : engine.errorReport()));
    }
    // Nobody sees the status bar of a hidden run or of one without a
    // display: a log that lost lines is said on standard error there, the
    // only trace such a run leaves.
    if (logError != 0 && (hidden || services.headless))
        services.messages.sayOnStandardError(
            logNotWrittenText(language, loggedName(logPath), logReason));
    // A box may have been open while the window unloaded.
    if (hidden || !m_context.engine)
        return;
    WindowView& view = services.view;
    if (logError != 0)
        view.showStatus(logNotWrittenText(language, displayPath(logPath), logReason),
                        StatusFrame::Sunken, StatusIcon::Error);
    else if (failures == 0 && written > 0)
        // No failure, but not everything moved: files that a writer still
        // has open wait, and the user sees why they are still there.
        view.showStatus(m_context.languageText(TextId::StillBeingWritten) + std::to_string(written),
                        StatusFrame::Sunken, StatusIcon::Information);
    else
        view.showStatus(platform::kAppTitle, StatusFrame::Sunken, StatusIcon::Window);
}
