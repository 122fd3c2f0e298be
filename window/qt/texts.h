#pragma once

#include <QString>
#include <QtGlobal>

// The user-interface language; the numbers are the ones stored under
// "language". None (no switch chosen yet) shows Czech.
enum class Language : qint16 { None = 0, Czech = 1, English = 2, Spanish = 3 };

// Every text that the program chooses by language.
enum class TextId {
    // Start-up and shutdown.
    IncompleteAtHiddenStart,
    QuitOpening,
    QuitClosing,
    // Watch control and copy trigger.
    Copying,
    CopyFailedShort,
    CopyFailedLong,
    DeleteFailedShort,
    DeleteFailedLong,
    LogNotWritten,
    StillBeingWritten,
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

// The text of id in language (none or Czech: Czech).
QString languageText(TextId id, Language language);
// A question around a quoted name: opening, "name", closing.
QString quotedQuestion(TextId opening, const QString& name, TextId closing, Language language);
