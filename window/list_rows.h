#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ControllerContext;

// The two list boxes filled from the engine, their selection, and the
// texts of the boxes above them. Each row stands for the engine entry at
// the position kept beside it; the editing commands find the entry through
// it, never through the row's text.
class ListRows
{
public:
    explicit ListRows(ControllerContext& context) : m_context(context) {}

    // A new window: no row selected.
    void forgetSelection();
    // The selected row of each list box, -1 for none.
    int selectedDestination() const { return m_selectedDestination; }
    int selectedExtension() const { return m_selectedExtension; }
    // Engine position of a list's row, -1 for none.
    std::int32_t destinationPosition(int row) const;
    std::int32_t extensionPosition(int row) const;
    // The texts of the two boxes, as the user left them.
    const std::filesystem::path& destinationText() const { return m_destinationText; }
    const std::string& extensionText() const { return m_extensionText; }

    // The list boxes filled from the engine; without extensions the
    // destination row is closed.
    void fillExtensionRows();
    void fillDestinationRows();
    // A changed list is written, read back into the engine and shown again,
    // so that stored order, engine positions and rows agree.
    void storeAndShowExtensions();
    void storeAndShowDestinations();

    // The texts of the two boxes, as a change of the user's would set them.
    void putDestinationText(const std::filesystem::path& text);
    void putExtensionText(const std::string& text);
    // The user changed the text of a box.
    void noteDestinationText(const std::filesystem::path& text);
    void noteExtensionText(const std::string& text);
    // A row was selected (-1: the selection went).
    void selectDestinationRow(int row);
    void selectExtensionRow(int row);
    // Both lists unselected, with the buttons as an unselected row leaves
    // them.
    void unselectBothLists();

private:
    ControllerContext& m_context;
    int m_selectedDestination = -1;
    int m_selectedExtension = -1;
    // The engine position of each row of the two lists.
    std::vector<std::int32_t> m_destinationPositions;
    std::vector<std::int32_t> m_extensionPositions;
    std::filesystem::path m_destinationText;
    std::string m_extensionText;
};
