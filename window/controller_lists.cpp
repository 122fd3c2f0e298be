// The two list boxes filled from the engine, their selection, and the
// texts of the boxes above them. Each row stands for the engine entry at
// the position kept beside it; the editing commands find the entry through
// it, never through the row's text.
#include "shell/list_persistence.h"
#include "shell/settings_store.h"
#include "window/configuration_controller.h"
#include "window/controlled_engine.h"

namespace
{

std::int32_t positionOfRow(const std::vector<std::int32_t>& positions, int row)
{
    return row >= 0 && std::size_t(row) < positions.size() ? positions[std::size_t(row)] : -1;
}

} // namespace

std::int32_t ConfigurationController::destinationPosition(int row) const
{
    return positionOfRow(m_destinationPositions, row);
}

std::int32_t ConfigurationController::extensionPosition(int row) const
{
    return positionOfRow(m_extensionPositions, row);
}

void ConfigurationController::fillExtensions()
{
    WindowView& view = m_services.view;
    const std::int32_t count = engine().extensionCount();
    std::vector<ListRow> rows;
    m_extensionPositions.clear();
    for (std::int32_t i = 1; i <= count; ++i) {
        rows.push_back({storedPath(engine().extension(i)), i});
        m_extensionPositions.push_back(i);
    }
    view.fillList(ControlId::ExtensionList, rows);
    // A list rebuilt while a row was selected loses the selection, as if
    // the user had cleared it.
    if (m_selectedExtension != -1)
        extensionSelected(-1);
    // Without extensions no destination can be bound: the destination row
    // is closed (the list still shows its rows).
    const bool haveExtensions = count > 0;
    view.setEnabled(ControlId::DestinationBox, haveExtensions);
    if (!haveExtensions)
        setDestinationText({});
    view.setEnabled(ControlId::DestinationBrowse, haveExtensions);
    view.setEnabled(ControlId::DestinationList, haveExtensions);
}

void ConfigurationController::fillDestinations()
{
    const std::int32_t count = engine().destinationCount();
    std::vector<ListRow> rows;
    m_destinationPositions.clear();
    for (std::int32_t i = 1; i <= count; ++i) {
        rows.push_back({engine().destinationPattern(i), i});
        m_destinationPositions.push_back(i);
    }
    m_services.view.fillList(ControlId::DestinationList, rows);
    if (m_selectedDestination != -1)
        destinationSelected(-1);
}

void ConfigurationController::storeAndShowExtensions()
{
    saveExtensions(m_services.settings, engine());
    loadExtensions(m_services.settings, engine());
    fillExtensions();
}

void ConfigurationController::storeAndShowDestinations()
{
    saveDestinations(m_services.settings, engine());
    loadDestinations(m_services.settings, engine());
    fillDestinations();
}

void ConfigurationController::setDestinationText(const std::filesystem::path& text)
{
    // As for a text the user types, but only when it changes.
    if (text == m_destinationText)
        return;
    m_services.view.setPathText(ControlId::DestinationBox, text);
    destinationTextEdited(text);
}

void ConfigurationController::setExtensionText(const std::string& text)
{
    if (text == m_extensionText)
        return;
    m_services.view.setText(ControlId::ExtensionBox, text);
    extensionTextEdited(text);
}

void ConfigurationController::destinationTextEdited(const std::filesystem::path& text)
{
    m_destinationText = text;
    m_services.view.setEnabled(ControlId::AddDestination, !text.empty());
}

void ConfigurationController::extensionTextEdited(const std::string& text)
{
    m_extensionText = text;
    m_services.view.setEnabled(ControlId::AddExtension, !text.empty());
}

void ConfigurationController::destinationSelected(int row)
{
    m_selectedDestination = row < 0 ? -1 : row;
    const std::int32_t position = destinationPosition(m_selectedDestination);
    // A selected destination serves as a template for a new one; for no
    // selection the engine answers with empty values.
    setDestinationText(engine().destinationFolder(position));
    setExtensionText(engine().destinationExtension(position));
    m_services.view.setEnabled(ControlId::RemoveDestination, m_selectedDestination >= 0);
    m_services.view.setEnabled(ControlId::AddDestination, false);
}

void ConfigurationController::extensionSelected(int row)
{
    m_selectedExtension = row < 0 ? -1 : row;
    const std::int32_t position = extensionPosition(m_selectedExtension);
    setExtensionText(engine().extension(position));
    m_services.view.setEnabled(ControlId::RemoveExtension, m_selectedExtension >= 0);
    m_services.view.setEnabled(ControlId::AddExtension, false);
}
