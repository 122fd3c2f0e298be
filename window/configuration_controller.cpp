// Start-up and shutdown of the main window: load, showMain, the close
// request and the unload with the window placement.
#include "window/configuration_controller.h"

#include "platform/app_identity.h"
#include "shell/directory_watch.h"
#include "shell/list_persistence.h"
#include "shell/settings_store.h"
#include "window/controlled_engine.h"

#include <algorithm>

namespace
{

// A stored number of twips as whole pixels, rounded as the window always
// rounded them (halves towards the larger number).
int storedPixels(const SettingsStore& settings, Setting key)
{
    const double pixels = settings.twips(key) / kTwipsPerPixel;
    return pixels >= 0.0 ? int(pixels + 0.5)
                         : int(pixels - double(int(pixels - 1)) + 0.5) + int(pixels - 1);
}

double pixelsAsTwips(int pixels)
{
    return double(pixels) * kTwipsPerPixel;
}

} // namespace

ConfigurationController::ConfigurationController(const ControllerServices& services)
    : m_services(services)
{
}

void ConfigurationController::load()
{
    const SettingsStore& settings = m_services.settings;
    m_engine = &m_services.engines.makeEngine();
    engine().setWriterCheck(&m_services.watch.writerCheck());
    m_selectedDestination = -1;
    m_selectedExtension = -1;
    m_language = Language(settings.integer(Setting::Language));
    m_services.view.useLanguage(m_language); // boxes of a hidden start too
    engine().setSourceFolder(storedPath(settings.text(Setting::SourceFolder)));
    engine().setBackupFolder(storedPath(settings.text(Setting::BackupFolder)));
    engine().setBackupSwitch(std::int16_t(settings.integer(Setting::BackupSwitch)));
    loadExtensions(settings, engine());
    loadDestinations(settings, engine());

    if (!m_services.hidden) {
        showMain(checkSetup());
        return;
    }
    if (checkSetup()) {
        m_services.watch.start(engine().sourceFolder());
        return;
    }
    m_services.messages.showBox(MessageKind::Error, text(TextId::IncompleteAtHiddenStart));
    if (m_services.headless) {
        m_services.quit.request(1); // there is nobody to show the window to
        return;
    }
    if (m_services.quit.isRequested())
        return; // a termination signal came while the box was open
    showMain(false);
}

WindowPlacement ConfigurationController::storedPlacement() const
{
    const SettingsStore& settings = m_services.settings;
    return {storedPixels(settings, Setting::WindowLeft), storedPixels(settings, Setting::WindowTop),
            storedPixels(settings, Setting::WindowWidth),
            storedPixels(settings, Setting::WindowHeight)};
}

void ConfigurationController::showMain(bool setupComplete)
{
    WindowView& view = m_services.view;
    view.placeWindow(storedPlacement());
    // The invisible "none" switch is selected from the start; any other
    // switch is a change, which stores and applies the language.
    switch (m_language) {
    case Language::Czech:
        view.setChecked(ControlId::CzechSwitch, true);
        chooseLanguage(m_language);
        break;
    case Language::English:
        view.setChecked(ControlId::EnglishSwitch, true);
        chooseLanguage(m_language);
        break;
    case Language::Spanish:
        view.setChecked(ControlId::SpanishSwitch, true);
        chooseLanguage(m_language);
        break;
    case Language::None:
    default:
        view.setChecked(ControlId::NoLanguageSwitch, true);
        break;
    }
    applyLanguage();
    view.showWindow();
    view.setPathText(ControlId::SourceBox, engine().sourceFolder());
    view.setPathText(ControlId::BackupBox, engine().backupFolder());
    // The box starts grayed, so this is always a change: it stores the
    // switch as 0 or 1 and shows the backup row.
    const bool backupOn = engine().backupSwitch() != 0;
    view.setChecked(ControlId::BackupSwitch, backupOn);
    backupSwitchChanged(backupOn);
    fillExtensions();
    fillDestinations();
    showRunState(setupComplete);
    if (setupComplete)
        m_services.watch.start(engine().sourceFolder());
}

bool ConfigurationController::confirmClose()
{
    if (m_services.hidden || m_services.quit.isRequested())
        return true;
    const std::string question = texts::quotedQuestion(TextId::QuitOpening, platform::kAppTitle,
                                                       TextId::QuitClosing, m_language);
    return m_services.messages.showBox(MessageKind::Question, question);
}

bool ConfigurationController::closeRequested()
{
    if (!isLoaded())
        return true;
    if (!confirmClose())
        return false;
    if (m_services.watch.isWatching())
        m_services.watch.stop();
    unload();
    return true;
}

void ConfigurationController::storePlacement()
{
    // Only a window that was shown, in its normal state, has a placement
    // worth keeping.
    const std::optional<WindowGeometry> geometry = m_services.view.geometry();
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
    m_services.settings.write(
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
    m_services.stopPendingRun();
    m_engine = nullptr;
    m_services.engines.releaseEngine();
}

std::string ConfigurationController::text(TextId id) const
{
    return std::string(texts::of(id, m_language));
}

void ConfigurationController::showStatus(TextId id, StatusFrame frame, StatusIcon icon)
{
    m_services.view.showStatus(text(id), frame, icon);
}
