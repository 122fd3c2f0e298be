#pragma once

#include "window/background_run.h"

#include <memory>

class SetupStatus;
class Timer;
struct ControllerContext;

// One copy run with its report: the status bar of a visible run, the box of
// a run with failures, standard error of a run nobody sees.
//
// The run works on a thread of its own, so that the window goes on
// painting and answering; the event loop looks at it a few times a second,
// shows its progress and, once it has ended, reports it. While it works
// the run has the engine and the watch's writer check to itself: the watch
// is lent to it and taken back when it ends, and every edit waits for its
// end (finishRun) before it touches either.
class RunReport
{
public:
    RunReport(ControllerContext& context, SetupStatus& setup);
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    // Starts one copy run, when the window is loaded, its configuration
    // complete and no run under way.
    void copyAndReport();
    // A run is working; the next one may start once it has ended.
    bool inProgress() const { return m_run.active(); }
    // Waits for the run under way to end, then reports it; nothing when no
    // run works. A run that its report's box let start meanwhile is waited
    // for too.
    void finishRun();
    // Where the run under way stands, in the status bar of a visible run.
    void showProgress();

private:
    // The progress timer's tick: the progress, or the report of a run that
    // has ended.
    void onTick();
    // The run has ended: takes its result and reports it.
    void endAndReport();
    void report(std::int32_t failures);

    ControllerContext& m_context;
    SetupStatus& m_setup;
    BackgroundRun m_run;
    std::unique_ptr<Timer> m_progressTimer;
};
