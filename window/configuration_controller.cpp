#include "window/configuration_controller.h"

#include "platform/app_identity.h"
#include "shell/directory_watch.h"
#include "shell/list_persistence.h"
#include "shell/settings_store.h"

#include <algorithm>
#include <cmath>

namespace
{

// A stored number of twips as whole pixels, rounded as the window always
// rounded them (halves towards the larger number).
int storedPixels(const SettingsStore& settings, Setting key)
{
    const double pixels = settings.twips(key) / kTwipsPerPixel;
    return static_cast<int>(std::floor(pixels + 0.5));
}

double pixelsAsTwips(int pixels)
{
    return double(pixels) * kTwipsPerPixel;
}

} // namespace

ConfigurationController::ConfigurationController(const ControllerServices& services)
    : m_context(services)
{
    m_context.endRunBeforeEdit = [this] { m_report.finishRun(); };
}

bool ConfigurationController::refusedDuringRun()
{
    // A window that closes after the run takes no more edits, also in the
    // moment between the run's end and the close.
    if (!m_report.inProgress() && !m_context.closingAfterRun)
        return false;
    m_report.showProgress();
    return true;
}

void ConfigurationController::backupSwitchClicked(bool checked)
{
    if (refusedDuringRun()) {
        m_context.services.view.setChecked(ControlId::BackupSwitch,
                                           m_context.loadedEngine().backupSwitch() != 0);
        return;
    }
    m_folders.applyBackupSwitch(checked);
}

void ConfigurationController::load()
{
    const ControllerServices& services = m_context.services;
    const SettingsStore& settings = services.settings;
    CopyEngine& engine = m_context.engine.emplace(services.copySystem);
    engine.setWriterCheck(&services.watch.writerCheck());
    m_lists.forgetSelection();
    m_context.language = Language(settings.integer(Setting::Language));
    services.view.useLanguage(m_context.language); // boxes of a hidden start too
    engine.setSourceFolder(storedPath(settings.text(Setting::SourceFolder)));
    engine.setBackupFolder(storedPath(settings.text(Setting::BackupFolder)));
    engine.setBackupSwitch(std::int16_t(settings.integer(Setting::BackupSwitch)));
    loadExtensions(settings, engine);
    loadDestinations(settings, engine);

    if (!services.hidden) {
        showMain(m_setup.checkAndShowSetup());
        return;
    }
    if (m_setup.checkAndShowSetup()) {
        m_setup.watchSource();
        return;
    }
    services.messages.showBox(MessageKind::Error,
                              m_context.languageText(TextId::IncompleteAtHiddenStart));
    if (services.headless) {
        services.quit.request(1); // there is nobody to show the window to
        return;
    }
    if (services.quit.isRequested())
        return; // a termination signal came while the box was open
    showMain(false);
}

WindowPlacement ConfigurationController::storedPlacement() const
{
    const SettingsStore& settings = m_context.services.settings;
    return {storedPixels(settings, Setting::WindowLeft), storedPixels(settings, Setting::WindowTop),
            storedPixels(settings, Setting::WindowWidth),
            storedPixels(settings, Setting::WindowHeight)};
}

void ConfigurationController::showMain(bool setupComplete)
{
    WindowView& view = m_context.services.view;
    view.placeWindow(storedPlacement());
    // The invisible "none" switch is selected from the start; any other
    // switch is a change, which stores and applies the language.
    const ControlId chosen = languageSwitchOf(m_context.language);
    view.setChecked(chosen, true);
    if (chosen != ControlId::NoLanguageSwitch)
        m_languages.switchLanguage(m_context.language);
    m_languages.showCaptions();
    view.showWindow();
    const CopyEngine& engine = m_context.loadedEngine();
    view.setPathText(ControlId::SourceBox, engine.sourceFolder());
    view.setPathText(ControlId::BackupBox, engine.backupFolder());
    // The box starts grayed, so this is always a change: it stores the
    // switch as 0 or 1 and shows the backup row.
    const bool backupOn = engine.backupSwitch() != 0;
    view.setChecked(ControlId::BackupSwitch, backupOn);
    m_folders.applyBackupSwitch(backupOn);
    m_lists.fillExtensionRows();
    m_lists.fillDestinationRows();
    m_setup.showWatching(setupComplete);
    if (setupComplete)
        m_setup.watchSource();
}

bool ConfigurationController::confirmClose()
{
    const ControllerServices& services = m_context.services;
    if (services.hidden || services.quit.isRequested())
        return true;
    const std::string question = texts::quotedQuestion(TextId::QuitOpening, platform::kAppTitle,
                                                       TextId::QuitClosing, m_context.language);
    return services.messages.showBox(MessageKind::Question, question);
}

bool ConfigurationController::closeRequested()
{
    if (!isLoaded())
        return true;
    // The question was answered already when the window waits for a run.
    if (!m_context.closingAfterRun && !confirmClose())
        return false;
    if (m_report.inProgress()) {
        // A run under way ends first, so that no copy is cut short; the
        // window goes on painting and answering meanwhile and closes by
        // itself once the run has been reported.
        if (!m_context.closingAfterRun) {
            m_context.closingAfterRun = true;
            m_context.services.stopPendingRun();
            m_report.showProgress();
        }
        return false;
    }
    DirectoryWatch& watch = m_context.services.watch;
    if (watch.isWatching())
        watch.stop();
    unload();
    return true;
}

void ConfigurationController::storePlacement()
{
    // Only a window that was shown, in its normal state, has a placement
    // worth keeping.
    const std::optional<WindowGeometry> geometry = m_context.services.view.geometry();
    if (!geometry || !geometry->normal)
        return;
    const WindowPlacement& window = geometry->window;
    const int screenRight = geometry->screen.left + geometry->screen.width;
    const int screenBottom = geometry->screen.top + geometry->screen.height;
    // A window that reaches beyond the screen keeps only what is on it.
    const int width =
        window.left + window.width > screenRight ? screenRight - window.left : window.width;
    const int height =
        window.top + window.height > screenBottom ? screenBottom - window.top : window.height;
    m_context.services.settings.write(
        SettingChanges()
            .twips(Setting::WindowLeft, pixelsAsTwips(std::max(0, window.left)))
            .twips(Setting::WindowTop, pixelsAsTwips(std::max(0, window.top)))
            .twips(Setting::WindowWidth, pixelsAsTwips(width))
            .twips(Setting::WindowHeight, pixelsAsTwips(height)));
}

void ConfigurationController::unload()
{
    storePlacement();
    // The settle timers end with the window; none may ask for a run
    // without an engine.
    m_context.services.stopPendingRun();
    m_context.engine.reset();
}
