#pragma once

// The write holder (tools/write_holder.cpp) as a real second process: it
// opens a file for writing, as a program still writing it would, and holds
// it until it is let go.

#include "platform/windows/extended_path.h"
#include "platform/windows/unique_handle.h"

#include <windows.h>

#include <filesystem>
#include <string>

namespace windows_test
{

class WriteHolder
{
public:
    // Starts the holder on file and waits until it holds it open (opened())
    // or could not open it.
    explicit WriteHolder(const std::filesystem::path& file)
    {
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE inputRead = nullptr;
        HANDLE inputWrite = nullptr;
        HANDLE outputRead = nullptr;
        HANDLE outputWrite = nullptr;
        if (!CreatePipe(&inputRead, &inputWrite, &inherited, 0) ||
            !CreatePipe(&outputRead, &outputWrite, &inherited, 0))
            return;
        m_input = platform::UniqueHandle(inputWrite);
        m_output = platform::UniqueHandle(outputRead);
        const platform::UniqueHandle childInput(inputRead);
        const platform::UniqueHandle childOutput(outputWrite);
        // Only the child's own ends go to the child.
        SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);

        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = inputRead;
        startup.hStdOutput = outputWrite;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        std::wstring command =
            L"\"" + holderProgram() + L"\" \"" + platform::extendedPath(file) + L"\"";
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                            &startup, &process))
            return;
        m_process = platform::UniqueHandle(process.hProcess);
        CloseHandle(process.hThread);
        // "ready" or "failed <code>", then the line's end.
        char answer[64] = {};
        DWORD got = 0;
        std::string line;
        while (line.find('\n') == std::string::npos &&
               ReadFile(m_output.get(), answer, sizeof answer, &got, nullptr) && got > 0)
            line.append(answer, got);
        m_opened = line.starts_with("ready");
    }
    ~WriteHolder() { release(); }
    WriteHolder(const WriteHolder&) = delete;
    WriteHolder& operator=(const WriteHolder&) = delete;

    bool opened() const { return m_opened; }
    // Lets the file go, and waits until the holder has ended.
    void release()
    {
        m_input.reset();
        if (m_process.isOpen())
            WaitForSingleObject(m_process.get(), 60000);
        m_process.reset();
        m_opened = false;
    }

private:
    // Beside the test program.
    static std::wstring holderProgram()
    {
        wchar_t path[32768];
        const DWORD length = GetModuleFileNameW(nullptr, path, 32768);
        std::wstring program(path, length);
        return program.substr(0, program.find_last_of(L'\\') + 1) + L"pelorix_write_holder.exe";
    }

    platform::UniqueHandle m_input;
    platform::UniqueHandle m_output;
    platform::UniqueHandle m_process;
    bool m_opened = false;
};

} // namespace windows_test
