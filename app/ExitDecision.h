// What the program does on its way out: whether it restarts the computer, and the exit code
// it ends with.
#pragma once

#include "SetupCommandLine.h"

// The restart decision. The wizard restarts when -autorun or -restart occurs anywhere in its
// command line (bWizardRule, CommandLineOptions.h). A silent run restarts only when one of
// them is a word of its own (never for a folder, a log or a program path holding those
// letters) and the command line was understood. bHeldBack: a second Setup.exe, or a log that
// could not be made for a silent run; those never restart.
bool RestartAtExit(bool bSilent, const CSetupOptions& options, bool bWizardRule, bool bHeldBack);

// A silent run that installed and then started the restart ends with 1641; every other code
// stays as it is (a failure stays a failure, also when the restart follows).
int ExitCodeAfterRestart(int nExitCode, bool bRestartStarted);
