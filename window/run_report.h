#pragma once

class SetupStatus;
struct ControllerContext;

// One copy run and its report: the status bar of a visible run, the box of
// a run with failures, standard error of a run nobody sees.
class RunReport
{
public:
    RunReport(ControllerContext& context, SetupStatus& setup) : m_context(context), m_setup(setup)
    {
    }

    // One copy run with its report, when the window is loaded and its
    // configuration complete.
    void copyAndReport();

private:
    ControllerContext& m_context;
    SetupStatus& m_setup;
};
