// The application object: creates the backdrop window full-screen, arms the timer whose first
// tick runs the wizard, and on the way out deletes the window and, when the command line asks
// for it, restarts the computer. With -silent it runs the same wizard with pages that answer
// without being shown, before any window exists, and ends with the run's exit code.
#pragma once

#include "SetupCommandLine.h"
#include "SetupLogFile.h"
#include "WinApp.h"

class CBackdropWnd;

class CSetupApp : public CWinApp
{
public:
    CSetupApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    CBackdropWnd* m_pBackdrop = nullptr;

private:
    // The whole silent run; answers FALSE, so that the program ends without a message loop.
    BOOL RunSilent();
    void Log(const std::string& strLine) { m_log.WriteLine(strLine); }

    CSetupOptions m_options;     // the command line, read at start-up
    CSetupLogFile m_log;         // open only with -log
    bool m_bSilent = false;      // -silent
    bool m_bOwnExitCode = false; // a silent run or a second Setup.exe: m_nExitCode
    bool m_bHeldBack = false;    // a second Setup.exe, or a silent run without its log: no restart
    int m_nExitCode = 0;
};
