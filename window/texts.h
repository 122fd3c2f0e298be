#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The user-interface language; the numbers are the ones stored under
// "language". None (no switch chosen yet) shows Czech.
enum class Language : std::int16_t { None = 0, Czech = 1, English = 2, Spanish = 3 };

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
    CopyingFile,
    ProgressOf,
    SourceFolderMissing,
    EndsAfterTheRun,
    LinkNotOpened,
    NoProgramForLink,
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
    FolderNotAbsoluteOnDrives,
    // Numbers: the separator of thousands and the decimal mark.
    DigitGroupSeparator,
    DecimalMark,
    // The activity journal and what it says of a file. %1, %2: the values
    // that texts::filled puts in.
    ActivityNotWritten,
    ActivityNotRead,
    ResultMoved,
    ResultCopiedNotDeleted,
    ResultNotCopied,
    ResultWaiting,
    HeldByProgramAndProcess,
    HeldByProgram,
    HeldByProcess,
    StillBeingWrittenReason,
    NotYetQuietReason,
    FileWaitsForWriter,
    FileWaitsUntilQuiet,
    OtherFilesWaitOne,
    OtherFilesWaitFew,
    OtherFilesWaitMany,
    BackupCopyMark,
    // The activity table and window.
    ColumnTime,
    ColumnFile,
    ColumnResult,
    ColumnWhere,
    ColumnWhy,
    NoActivityYet,
    ActivityTitle,
    ActivityCommand,
    ActivityProblemsOnly,
    OpenDestinationFolder,
    OpenErrorLog,
};
// The last of them.
inline constexpr TextId kLastTextId = TextId::OpenErrorLog;

namespace texts
{

// The text of id in language (none, Czech or an unknown language: Czech),
// UTF-8.
std::string_view of(TextId id, Language language);
// A question around a quoted name: opening, "name", closing.
std::string quotedQuestion(TextId opening, std::string_view name, TextId closing,
                           Language language);
// The text of id in language with "%1" replaced by first and "%2" by
// second.
std::string filled(TextId id, Language language, std::string_view first,
                   std::string_view second = {});

} // namespace texts
