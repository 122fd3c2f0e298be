#pragma once

class MainWindow;

// Gives the window's "..." buttons, whose caption says nothing to a
// screen reader, their hint as accessible name, in the window's language.
// Every other soft button is named by its caption.
void nameBrowseButtons(MainWindow& window);
