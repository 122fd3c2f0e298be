#pragma once

#include <string>
#include <string_view>

// Standard output and standard error of a program built for the window
// subsystem: what the starter redirected them to (a file, a pipe), or else
// the console of the process that started it, when it has one (a start
// from a command prompt); otherwise nothing is written.
class ConsoleOutput
{
public:
    ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    // Whether standard output reaches anything.
    bool hasOutput() const;
    // Writes text (UTF-8) as it is; false when it did not all arrive.
    bool writeOutput(std::string_view text) const;
    // Writes a message on standard error at once, each of its lines as
    // "Pelorix: line" (control characters as \xHH); a reader that has gone
    // drops it.
    void sayOnStandardError(std::string_view message) const;

private:
    void* m_output = nullptr;
    void* m_error = nullptr;
};

// The bytes "Pelorix: line\n" for each line of message, control characters
// but the line breaks written as \xHH, so that one line stays one line.
std::string standardErrorText(std::string_view message);
