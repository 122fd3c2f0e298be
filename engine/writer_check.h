#pragma once
#include <QString>
// Tells whether someone may still be writing a file of the source folder.
class WriterCheck
{
public:
    virtual ~WriterCheck() = default;
    // True when a writer may still be at work on the file at this absolute path.
    virtual bool mayBeWriting(const QString& path) const = 0;
};
