// The language switches, the captions that follow the language, and what
// the status bar shows while the pointer rests on a control.
#include "shell/settings_store.h"
#include "window/configuration_controller.h"
#include "window/control_hints.h"

#include <cstdint>
#include <string_view>

namespace
{

// The caption of each control that follows the language.
struct Caption {
    ControlId control;
    TextId text;
};

constexpr Caption kCaptions[] = {
    {ControlId::SourceLabel, TextId::CaptionSourceRow},
    {ControlId::BackupLabel, TextId::CaptionBackupRow},
    {ControlId::DestinationLabel, TextId::CaptionDestinationRow},
    {ControlId::ExtensionLabel, TextId::CaptionExtension},
    {ControlId::BackupSwitch, TextId::CaptionBackupSwitch},
    {ControlId::AddDestination, TextId::CaptionAddDestination},
    {ControlId::RemoveDestination, TextId::CaptionRemoveDestination},
    {ControlId::AddExtension, TextId::CaptionAddExtension},
    {ControlId::RemoveExtension, TextId::CaptionRemoveExtension},
    {ControlId::Close, TextId::CaptionClose},
};

const ControlHint* hintOf(ControlId id)
{
    for (const ControlHint& hint : kControlHints) {
        if (hint.button == id)
            return &hint;
    }
    return nullptr;
}

} // namespace

void ConfigurationController::chooseLanguage(Language language)
{
    m_language = language;
    m_services.settings.write(Setting::Language, std::int32_t(m_language));
    applyLanguage();
    checkSetup();
}

void ConfigurationController::applyLanguage()
{
    // A language beyond the known ones leaves the captions as they are.
    if (std::uint16_t(m_language) > std::uint16_t(Language::Spanish))
        return;
    WindowView& view = m_services.view;
    view.useLanguage(m_language);
    // The "..." buttons say nothing to a screen reader: they are named by
    // their hint. Every other button is named by its caption.
    for (const ControlHint& hint : kControlHints) {
        const bool saysNothing = std::string_view(controlRow(hint.button).caption) == "...";
        view.setAccessibleName(hint.button, saysNothing ? text(hint.text) : std::string());
    }
    for (const Caption& caption : kCaptions)
        view.setText(caption.control, text(caption.text));
}

void ConfigurationController::pointerOver(ControlId id, bool entered)
{
    WindowView& view = m_services.view;
    if (id == ControlId::MailLink || id == ControlId::WebLink) {
        view.setUnderlined(id, entered);
        if (entered)
            view.showStatus(id == ControlId::MailLink ? m_services.mailAddress
                                                      : m_services.webAddress,
                            StatusFrame::Sunken, StatusIcon::None);
        else
            showSetupAndRunState();
        return;
    }
    const ControlHint* hint = hintOf(id);
    // START/STOP has no hint; leaving it shows the state as any button does.
    if (!hint && id != ControlId::StartStop)
        return;
    if (entered && hint)
        showStatus(hint->text, StatusFrame::Sunken, hint->icon);
    else if (!entered)
        showSetupAndRunState();
}
