#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

// Every text that the program chooses by language. Language 0 (none
// chosen) and 1 give Czech, 2 English, 3 Spanish.
enum class TextId {
    // Start-up and shutdown.
    IncompleteAtHiddenStart,
    QuitOpening,
    QuitClosing,
    // Watch control and copy trigger.
    Copying,
    CopyFailedShort,
    CopyFailedLong,
    NoSourceFolder,
    NoBackupFolder,
    NoExtensions,
    NoDestinations,
    // Captions set by the language switches.
    CaptionSourceRow,
    CaptionBackupRow,
    CaptionDestinationRow,
    CaptionExtension,
    CaptionBackupSwitch,
    CaptionAddDestination,
    CaptionRemoveDestination,
    CaptionAddExtension,
    CaptionRemoveExtension,
    CaptionClose,
    // Hints of the buttons.
    // (hint rows)
    HintChooseSource,
    HintChooseDestination,
    HintAddDestination,
    HintRemoveDestination,
    HintChooseBackup,
    HintAddExtension,
    HintRemoveExtension,
    // Folder and destination editing.
    // (folder editing rows)
    TitleSourceFolder,
    TitleDestinationFolder,
    TitleBackupFolder,
    SelectExtensionFirst,
    WaitCheckingPath,
    WaitCheckingPathDuplicate,
    PathAlreadyListed,
    RemoveDestinationOpening,
    RemoveDestinationClosing,
    // Extension editing.
    // (extension editing rows)
    WaitCheckingExtensionDuplicate,
    ExtensionAlreadyListed,
    RemoveExtensionOpening,
    RemoveExtensionClosing,
    // Refusals of typed values.
    ExtensionHasSlashOrNul,
    FolderNotAbsolute,
};

struct LanguageTextRow {
    TextId id;
    const char* czech;
    const char* english;
    const char* spanish;
};

// The text of id in language (0 or 1 Czech, 2 English, 3 Spanish).
QString languageText(TextId id, qint16 language);
// A question around a quoted name: opening, "name", closing.
QString quotedQuestion(TextId opening, const QString& name, TextId closing, qint16 language);
// The whole table, one row per text, in TextId order.
std::span<const LanguageTextRow> allLanguageTexts();
