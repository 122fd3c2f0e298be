/*
 * Keeps references to the shared context, the setup state and the list rows; it owns none, so all
 * three must outlive it.
 */
#pragma once

class ListRows;
class SetupStatus;
struct ControllerContext;

// The commands that add and remove extensions.
class ExtensionEditing
{
public:
    ExtensionEditing(ControllerContext& context, SetupStatus& setup, ListRows& lists)
        : m_context(context), m_setup(setup), m_lists(lists)
    {
    }

    void addExtensionFromBox();
    void removeExtensionRow();

private:
    ControllerContext& m_context;
    SetupStatus& m_setup;
    ListRows& m_lists;
};
