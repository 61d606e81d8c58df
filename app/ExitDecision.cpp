#include "ExitDecision.h"

#include "SilentExitCodes.h"

bool RestartAtExit(bool bSilent, const CSetupOptions& options, bool bWizardRule, bool bHeldBack)
{
    if (bHeldBack)
        return false;
    if (!bSilent)
        return bWizardRule;
    return options.Understood() && options.m_bRestart;
}

int ExitCodeAfterRestart(int nExitCode, bool bRestartStarted)
{
    return nExitCode == EXIT_INSTALLED && bRestartStarted ? EXIT_RESTARTING : nExitCode;
}
