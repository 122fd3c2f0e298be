#pragma once

#include <string_view>

// The codes from kOwnErrorBase on are this program's own reasons for
// refusing a copy, which no system has a code or a text for; every code
// below it is the system's own (errno on Linux).
inline constexpr int kOwnErrorBase = 0x20000000;

enum class OwnError : int {
    SymbolicLink = kOwnErrorBase + 1,
    NamedPipe,
    Socket,
    Device,
    NotRegularFile,
    OpenForWriting,
    ChangedDuringCopy,
    SameFile,
    ShortCopy,
    FolderNotSet,
    ReplacedBeforeCopy,
    BadNamePattern,
    TargetWrittenThisRun,
    NameDiffersInCase,
    SizeDiffersFromRead,
};

// The text of one of the program's own reasons (no line break); empty for
// any other code.
std::string_view ownErrorText(int code);

// Why an operation failed, or that it did not: one value for the system's
// codes and the program's own. Its text comes from the code: the program's
// own texts above, the system's message from its SystemErrorTexts.
class SystemError
{
public:
    // No error.
    constexpr SystemError() = default;
    constexpr SystemError(OwnError own) : m_code(static_cast<int>(own)) {}
    // A code the system gave; namesNothing when it says that the path names
    // nothing (no such file or folder).
    static constexpr SystemError fromSystem(int code, bool namesNothing)
    {
        SystemError error;
        error.m_code = code;
        error.m_namesNothing = namesNothing;
        return error;
    }

    constexpr int code() const { return m_code; }
    constexpr bool failed() const { return m_code != 0; }
    constexpr bool namesNothing() const { return m_namesNothing; }
    constexpr bool is(OwnError own) const { return m_code == static_cast<int>(own); }
    bool operator==(const SystemError&) const = default;

private:
    int m_code = 0;
    bool m_namesNothing = false;
};
