// How a run of the wizard driver ended, and the exit code a silent run reads from it.
#pragma once

#include <string>

enum class WizardOutcome
{
    Installed, // everything chosen was made: files, program group, shortcuts
    Failed,    // a step failed (the error page's text), or something was not made
    Nowhere,   // no folder to install into
    Cancelled, // the run ended before installing (a back answer on the first pages)
};

struct CWizardResult
{
    WizardOutcome m_nOutcome = WizardOutcome::Cancelled;
    std::string m_strText; // with Failed: what failed, in words
};

// EXIT_INSTALLED, EXIT_FAILED (also for a cancelled run: nothing was installed) or
// EXIT_NOWHERE.
int SilentExitCode(const CWizardResult& result);

// The outcome in words for the log, e.g. "failed: Error creating startup group".
std::string DescribeOutcome(const CWizardResult& result);
