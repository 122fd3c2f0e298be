#include "window/language_hints.h"

#include "shell/settings_store.h"
#include "window/control_hints.h"
#include "window/controller_context.h"
#include "window/setup_status.h"
#include "window/soft_button_looks.h"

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

void LanguageHints::switchLanguage(Language language)
{
    m_context.language = language;
    m_context.services.settings.write(Setting::Language, std::int32_t(language));
    showCaptions();
    m_setup.checkAndShowSetup();
}

void LanguageHints::showCaptions()
{
    // A language beyond the known ones leaves the captions as they are.
    if (std::uint16_t(m_context.language) > std::uint16_t(Language::Spanish))
        return;
    WindowView& view = m_context.services.view;
    view.useLanguage(m_context.language);
    // The "..." buttons say nothing to a screen reader: they are named by
    // their hint. Every other button is named by its caption.
    for (const ControlHint& hint : kControlHints) {
        const bool saysNothing = std::string_view(controlRow(hint.button).caption) == "...";
        view.setAccessibleName(hint.button,
                               saysNothing ? m_context.languageText(hint.text) : std::string());
    }
    for (const Caption& caption : kCaptions)
        view.setText(caption.control, m_context.languageText(caption.text));
}

std::string LanguageHints::addressOf(ControlId link) const
{
    return linkAddress(link == ControlId::MailLink ? SoftButtonLink::Mail : SoftButtonLink::Web);
}

void LanguageHints::showLinkNotOpened(ControlId link, const std::string& systemReason)
{
    const std::string reason =
        systemReason.empty() ? m_context.languageText(TextId::NoProgramForLink) : systemReason;
    m_context.services.view.showStatus(m_context.languageText(TextId::LinkNotOpened) +
                                           addressOf(link) + ": " + reason,
                                       StatusFrame::Sunken, StatusIcon::Warning);
}

void LanguageHints::showPointerHint(ControlId id, bool entered)
{
    WindowView& view = m_context.services.view;
    if (id == ControlId::MailLink || id == ControlId::WebLink) {
        view.setUnderlined(id, entered);
        if (entered)
            view.showStatus(addressOf(id), StatusFrame::Sunken, StatusIcon::None);
        else
            m_setup.showSetupAndWatching();
        return;
    }
    const ControlHint* hint = hintOf(id);
    // START/STOP has no hint; leaving it shows the state as any button does.
    if (!hint && id != ControlId::StartStop)
        return;
    if (entered && hint)
        m_context.showStatusText(hint->text, StatusFrame::Sunken, hint->icon);
    else if (!entered)
        m_setup.showSetupAndWatching();
}
