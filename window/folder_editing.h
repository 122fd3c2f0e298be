#pragma once

#include "shell/settings_schema.h"
#include "window/control_table.h"
#include "window/texts.h"

#include <filesystem>
#include <optional>

class CopyEngine;
class ListRows;
class SetupStatus;
struct ControllerContext;

// The commands of the folder rows: the source and backup folders, the
// backup switch, and the destinations added and removed.
class FolderEditing
{
public:
    FolderEditing(ControllerContext& context, SetupStatus& setup, ListRows& lists)
        : m_context(context), m_setup(setup), m_lists(lists)
    {
    }

    void pickSourceFolder();
    void pickBackupFolder();
    // Only fills the destination box; its own button adds the destination.
    void pickDestinationFolder();
    void addDestinationFromBox();
    void removeDestinationRow();
    // The backup switch took a value: stored, its row shown or hidden, the
    // watch stopped.
    void applyBackupSwitch(bool on);

private:
    // The source and backup rows: the folder chosen in the dialog is stored,
    // set in the engine and shown; a cancel keeps all.
    void pickStoredFolder(TextId title, ControlId box, Setting key,
                          std::filesystem::path (CopyEngine::*folder)() const,
                          void (CopyEngine::*setFolder)(const std::filesystem::path&));
    // The folder dialog until it gives an existing folder (without a
    // trailing separator) or is cancelled.
    std::optional<std::filesystem::path> browseFolder(TextId title,
                                                      const std::filesystem::path& rowFolder);

    ControllerContext& m_context;
    SetupStatus& m_setup;
    ListRows& m_lists;
};
