/*
 * Translates between rows of the two list boxes and entries of the engine, and keeps the text
 * boxes and buttons in step with them. A fill reads the engine's entries, hands them to the view
 * as rows and records the position of each. A selection goes the other way, from row to position
 * to entry, and copies the entry's values into the text boxes. Each put method writes a text to
 * the view and then runs the matching note method, which remembers it and switches the Add button.
 */
#include "window/list_rows.h"

#include "shell/list_persistence.h"
#include "shell/settings_store.h"
#include "window/controller_context.h"

namespace
{

// Rows count from 0 and engine positions from 1: with positions {1, 2}, row 1 gives 2. Row 2 and
// row -1 both lie outside and give -1.
std::int32_t positionOfRow(const std::vector<std::int32_t>& positions, int row)
{
    return row >= 0 && std::size_t(row) < positions.size() ? positions[std::size_t(row)] : -1;
}

} // namespace

void ListRows::forgetSelection()
{
    m_selectedDestination = -1;
    m_selectedExtension = -1;
}

std::int32_t ListRows::destinationPosition(int row) const
{
    return positionOfRow(m_destinationPositions, row);
}

std::int32_t ListRows::extensionPosition(int row) const
{
    return positionOfRow(m_extensionPositions, row);
}

void ListRows::fillExtensionRows()
{
    WindowView& view = m_context.services.view;
    const CopyEngine& engine = m_context.loadedEngine();
    const std::int32_t count = engine.extensionCount();
    std::vector<ListRow> rows;
    m_extensionPositions.clear();
    for (std::int32_t i = 1; i <= count; ++i) {
        rows.push_back({storedPath(engine.extension(i)), i});
        m_extensionPositions.push_back(i);
    }
    view.fillList(ControlId::ExtensionList, rows);
    // A list rebuilt while a row was selected loses the selection, as if
    // the user had cleared it.
    if (m_selectedExtension != -1)
        selectExtensionRow(-1);
    // Without extensions no destination can be bound: the destination row
    // is closed (the list still shows its rows).
    const bool haveExtensions = count > 0;
    view.setEnabled(ControlId::DestinationBox, haveExtensions);
    // Emptying the box through putDestinationText also disables AddDestination if a text was
    // there.
    if (!haveExtensions)
        putDestinationText({});
    view.setEnabled(ControlId::DestinationBrowse, haveExtensions);
    view.setEnabled(ControlId::DestinationList, haveExtensions);
}

void ListRows::fillDestinationRows()
{
    const CopyEngine& engine = m_context.loadedEngine();
    const std::int32_t count = engine.destinationCount();
    std::vector<ListRow> rows;
    m_destinationPositions.clear();
    for (std::int32_t i = 1; i <= count; ++i) {
        rows.push_back({engine.destinationPattern(i), i});
        m_destinationPositions.push_back(i);
    }
    m_context.services.view.fillList(ControlId::DestinationList, rows);
    // With no row selected the boxes are left alone, so a text typed but not yet added survives a
    // refill.
    if (m_selectedDestination != -1)
        selectDestinationRow(-1);
}

void ListRows::storeAndShowExtensions()
{
    saveExtensions(m_context.services.settings, m_context.engineToEdit());
    loadExtensions(m_context.services.settings, m_context.engineToEdit());
    fillExtensionRows();
}

void ListRows::storeAndShowDestinations()
{
    saveDestinations(m_context.services.settings, m_context.engineToEdit());
    // The reload must come before the fill, which takes its count, texts and positions from the
    // engine.
    loadDestinations(m_context.services.settings, m_context.engineToEdit());
    fillDestinationRows();
}

void ListRows::putDestinationText(const std::filesystem::path& text)
{
    // As for a text the user types, but only when it changes.
    if (text == m_destinationText)
        return;
    m_context.services.view.setPathText(ControlId::DestinationBox, text);
    noteDestinationText(text);
}

void ListRows::putExtensionText(const std::string& text)
{
    if (text == m_extensionText)
        return;
    m_context.services.view.setText(ControlId::ExtensionBox, text);
    noteExtensionText(text);
}

// The text kept here is what putDestinationText compares with. A change in the box that did not
// pass through here could make a later put return early and leave the wrong text showing.
void ListRows::noteDestinationText(const std::filesystem::path& text)
{
    m_destinationText = text;
    m_context.services.view.setEnabled(ControlId::AddDestination, !text.empty());
}

void ListRows::noteExtensionText(const std::string& text)
{
    m_extensionText = text;
    m_context.services.view.setEnabled(ControlId::AddExtension, !text.empty());
}

void ListRows::selectDestinationRow(int row)
{
    m_selectedDestination = row < 0 ? -1 : row;
    const std::int32_t position = destinationPosition(m_selectedDestination);
    const CopyEngine& engine = m_context.loadedEngine();
    // A selected destination serves as a template for a new one; for no
    // selection the engine answers with empty values.
    putDestinationText(engine.destinationFolder(position));
    putExtensionText(engine.destinationExtension(position));
    WindowView& view = m_context.services.view;
    view.setEnabled(ControlId::RemoveDestination, m_selectedDestination >= 0);
    // Has to follow putDestinationText, which enables this button for a new text that is not
    // empty. The entry just copied is already listed, so adding waits until the text changes.
    view.setEnabled(ControlId::AddDestination, false);
}

void ListRows::selectExtensionRow(int row)
{
    m_selectedExtension = row < 0 ? -1 : row;
    const std::int32_t position = extensionPosition(m_selectedExtension);
    putExtensionText(m_context.loadedEngine().extension(position));
    WindowView& view = m_context.services.view;
    view.setEnabled(ControlId::RemoveExtension, m_selectedExtension >= 0);
    view.setEnabled(ControlId::AddExtension, false);
}

// Unlike selecting row -1 in each list, this leaves the texts of both boxes as they are. The Add
// buttons go off even beside a filled box, until a note method runs again.
void ListRows::unselectBothLists()
{
    m_selectedDestination = -1;
    m_selectedExtension = -1;
    WindowView& view = m_context.services.view;
    view.clearSelection(ControlId::DestinationList);
    view.clearSelection(ControlId::ExtensionList);
    for (ControlId button : {ControlId::AddDestination, ControlId::RemoveDestination,
                             ControlId::AddExtension, ControlId::RemoveExtension})
        view.setEnabled(button, false);
}
