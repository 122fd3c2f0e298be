#pragma once

class CopyFileSystem;
class ErrorLogFile;
class LocalClock;
class SystemErrorTexts;

// Everything of the system that the copy engine reaches, handed to it by
// its owner, which keeps it alive as long as the engine.
class CopySystem
{
public:
    virtual ~CopySystem() = default;
    virtual CopyFileSystem& files() = 0;
    virtual LocalClock& clock() = 0;
    virtual ErrorLogFile& errorLog() = 0;
    virtual SystemErrorTexts& errorTexts() = 0;
};
