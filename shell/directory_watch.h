#pragma once

#include <filesystem>

class WriterCheck;

// Where a watch stands: stopped; started, but the folder not open yet
// (missing, or not yet tried); open.
enum class WatchState { Stopped, Opening, Watching };

// The watch on the source folder as the window's logic sees it: started on
// a folder, stopped, and asked whether it runs. What it reports (a change,
// files that a run left for later being ready) goes to the settle control;
// each system has its own watcher behind this.
class DirectoryWatch
{
public:
    virtual ~DirectoryWatch() = default;

    // Watches folder from now on; a watch already running stops first.
    virtual void start(const std::filesystem::path& folder) = 0;
    // Stops watching; harmless when not watching.
    virtual void stop() = 0;
    // From start() until stop(), whether or not the folder is open yet.
    virtual bool isWatching() const = 0;
    // Tells the copy run whether a file of the watched folder is ready to
    // move; it lives as long as the watcher.
    virtual WriterCheck& writerCheck() = 0;

    // A copy run on a thread of its own asks the writer check, which reads
    // the watch's own state: from lendToRun() until takeBackFromRun() the
    // watch leaves that state to the run and looks at nothing itself. What
    // it would have reported meanwhile (changes, files held back) comes
    // after takeBackFromRun(), as it did when the run held the event loop.
    // Start and stop are not called in between.
    virtual void lendToRun() = 0;
    virtual void takeBackFromRun() = 0;
};
