/*
 * Adds the extension typed in the box to the engine's list, or removes the selected one after a
 * question. Past its early return, each command stops the watch, changes the engine through
 * engineToEdit, which waits for a copy run under way, and then stores and shows the list again.
 * Both end by calling watchAgainIfComplete, whatever the outcome.
 */
#include "window/extension_editing.h"

#include "engine/name_escaping.h"
#include "window/controller_context.h"
#include "window/extension_rule.h"
#include "window/list_rows.h"
#include "window/setup_status.h"

void ExtensionEditing::addExtensionFromBox()
{
    const std::string extension = m_lists.extensionText();
    WindowView& view = m_context.services.view;
    // Refused before anything changes, the watch included.
    if (!isListableExtension(extension)) {
        m_context.showStatusText(TextId::ExtensionHasSlashOrNul, StatusFrame::Sunken,
                                 StatusIcon::Error);
        view.setFocus(ControlId::ExtensionBox);
        return;
    }
    m_setup.stopForEdit();
    m_context.showStatusText(TextId::WaitCheckingExtensionDuplicate, StatusFrame::Raised,
                             StatusIcon::Information);
    // Taken before the duplicate search, so that the search and the addition both happen after any
    // run has ended.
    CopyEngine& engine = m_context.engineToEdit();
    if (engine.findExtension(extension) >= 1) {
        m_context.services.messages.showBox(MessageKind::Warning,
                                            m_context.languageText(TextId::ExtensionAlreadyListed));
    } else {
        // An empty text is written too; reading the list back drops it.
        engine.addExtension(extension);
        m_lists.storeAndShowExtensions();
        view.clearSelection(ControlId::ExtensionList);
        m_lists.selectExtensionRow(-1);
    }
    m_setup.watchAgainIfComplete();
}

void ExtensionEditing::removeExtensionRow()
{
    if (m_lists.selectedExtension() == -1)
        return;
    m_setup.stopForEdit();
    // This access does not wait for a copy run; the wait comes with engineToEdit, once the user
    // has agreed.
    const CopyEngine& engine = m_context.loadedEngine();
    const std::int32_t position = m_lists.extensionPosition(m_lists.selectedExtension());
    const std::string question = texts::quotedQuestion(
        TextId::RemoveExtensionOpening, displayedText(engine.extension(position)),
        TextId::RemoveExtensionClosing, m_context.language);
    if (m_context.services.messages.showBox(MessageKind::Question, question)) {
        // Destinations bound to the extension stay as they are.
        m_context.engineToEdit().removeExtension(position);
        m_lists.storeAndShowExtensions();
        m_context.services.view.clearSelection(ControlId::ExtensionList);
        m_lists.selectExtensionRow(-1);
    }
    // Reached after a declined question too, since the watch was stopped before asking.
    m_setup.watchAgainIfComplete();
}
