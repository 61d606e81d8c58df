#include "SetupApp.h"

#include "BackdropWnd.h"
#include "CommandLineOptions.h"
#include "ExitDecision.h"
#include "LoggingHost.h"
#include "ResourceIds.h"
#include "SetupCommandLine.h"
#include "SilentExitCodes.h"
#include "SilentPages.h"
#include "SingleInstance.h"
#include "SystemHost.h"
#include "Win32CommandLine.h"
#include "Win32DllSearch.h"
#include "Win32RestartOps.h"
#include "WizardDriver.h"

#include <objbase.h>

#include <cstring>

namespace
{
// The backdrop: a topmost tool window with a sunken edge, a pop-up without caption or frame,
// created visible, disabled and maximised (the empty rectangle gives way to the screen).
constexpr DWORD BACKDROP_EX_STYLE = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE;
constexpr DWORD BACKDROP_STYLE =
    WS_POPUP | WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS | WS_MAXIMIZE;
static_assert(BACKDROP_EX_STYLE == 0x288 && BACKDROP_STYLE == 0x9D000000);
constexpr char BACKDROP_TEXT[] = "LabView KTR-7400 GPIB Driver Installation";
constexpr UINT_PTR WIZARD_TIMER = 1;

CSetupApp theApp;

// The file version of the program's version record, "1.2.1.0".
std::string ProgramVersion()
{
    HRSRC hInfo = ::FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
    HGLOBAL hData = hInfo != nullptr ? ::LoadResource(nullptr, hInfo) : nullptr;
    const unsigned char* pData =
        hData != nullptr ? static_cast<const unsigned char*>(::LockResource(hData)) : nullptr;
    const DWORD cbData = pData != nullptr ? ::SizeofResource(nullptr, hInfo) : 0;
    // The fixed part begins with its signature, on a 32-bit boundary.
    for (DWORD i = 0; i + sizeof(VS_FIXEDFILEINFO) <= cbData; i += 4)
    {
        VS_FIXEDFILEINFO info;
        std::memcpy(&info, pData + i, sizeof info);
        if (info.dwSignature == 0xFEEF04BD)
            return std::to_string(HIWORD(info.dwFileVersionMS)) + "." +
                   std::to_string(LOWORD(info.dwFileVersionMS)) + "." +
                   std::to_string(HIWORD(info.dwFileVersionLS)) + "." +
                   std::to_string(LOWORD(info.dwFileVersionLS));
    }
    return "?";
}
} // namespace

CSetupApp::CSetupApp() : CWinApp(nullptr) {}

BOOL CSetupApp::InitInstance()
{
    // First of all, before any window, class, COM or shell call: DLLs loaded by bare name come
    // from the system folder only, never from beside the program (see DllSearchRestriction.h).
    RestrictDllSearch();

    m_options = ParseSetupCommandLine(GetCommandLineA(), ArgumentsHeldByCodePage());
    m_bSilent = m_options.m_bSilent;

    // One Setup.exe at a time: a second one shows nothing, writes nothing, never restarts the
    // computer and ends at once (with 1618 when silent, the code deployment tools retry on),
    // after bringing the running one's page to the front.
    if (!ClaimSingleInstance())
    {
        BringRunningSetupToFront(BACKDROP_TEXT);
        m_bHeldBack = true;
        m_bOwnExitCode = true;
        m_nExitCode = m_bSilent ? EXIT_ALREADY_RUNNING : 0;
        return FALSE;
    }

    const CSetupOptions& options = m_options;
    // A log path that is a link of any kind, or a file that cannot be made, gives no log.
    if (options.m_bHasLog && !m_log.Open(options.m_strLog.c_str()) && options.m_bSilent)
    {
        // An unattended run that cannot keep its record does nothing at all.
        m_bOwnExitCode = true;
        m_bHeldBack = true;
        m_nExitCode = EXIT_NOT_UNDERSTOOD;
        return FALSE;
    }
    Log("KTR-7400 Driver Setup " + ProgramVersion());
    Log(std::string("Command line: ") + GetCommandLineA());
    Log(options.m_bSilent ? "Silent install" : "Wizard");
    if (m_log.IsOpen())
        Log("Log: " + m_log.Path());
    if (options.m_bSilent)
        return RunSilent();
    if (!options.Understood())
        Log("Not understood, and ignored by the wizard: " + options.m_strProblem);

    HWND hDesktop = ::GetDesktopWindow();
    m_pBackdrop = new CBackdropWnd;
    m_pMainWnd = m_pBackdrop;
    m_pBackdrop->m_pLog = m_log.IsOpen() ? &m_log : nullptr;
    m_pBackdrop->m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    HCURSOR hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)); // IDC_ARROW
    const char* pszClass =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, hCursor, nullptr, m_pBackdrop->m_hIcon);
    g_bAutorun = CommandLineHasOption(AUTORUN_OPTION);
    // Without its window the program has nothing to show: it ends at once (still restarting
    // the computer when asked to).
    if (!m_pBackdrop->CreateEx(BACKDROP_EX_STYLE, pszClass, BACKDROP_TEXT, BACKDROP_STYLE, 0, 0, 0,
                               0, hDesktop, nullptr))
        return FALSE;
    m_pBackdrop->ShowWindow(SW_SHOW);
    m_pBackdrop->UpdateWindow();
    m_pBackdrop->SetTimer(WIZARD_TIMER, 1);
    return TRUE;
}

BOOL CSetupApp::RunSilent()
{
    const CSetupOptions& options = m_options;
    m_bOwnExitCode = true;
    if (!options.Understood())
    {
        Log("Command line not understood: " + options.m_strProblem);
        m_nExitCode = EXIT_NOT_UNDERSTOOD;
        return FALSE;
    }
    if (options.m_bHasFolder)
        Log("Folder from the command line: " + options.m_strFolder);
    // The shell links need COM, as in the wizard, where the backdrop window initialises it.
    ::CoInitialize(nullptr);
    CInstallState state;
    CSystemHost system(state);
    CSilentPages pages(options.m_bHasFolder ? options.m_strFolder.c_str() : nullptr, system);
    const CWizardHost host{pages, system};
    CWizardResult result;
    if (m_log.IsOpen())
    {
        CLoggingHost logged(host, m_log);
        result = CWizardDriver(logged.Host(), state).Run();
        Log("Outcome: " + DescribeOutcome(result));
    }
    else
    {
        result = CWizardDriver(host, state).Run();
    }
    m_nExitCode = SilentExitCode(result);
    return FALSE;
}

int CSetupApp::ExitInstance()
{
    if (m_pBackdrop != nullptr)
    {
        m_pBackdrop->DestroyWindow();
        delete m_pBackdrop;
        m_pBackdrop = nullptr;
    }
    int nExitCode = m_bOwnExitCode ? m_nExitCode : CWinApp::ExitInstance();
    const bool bRestart = RestartAtExit(m_bSilent, m_options,
                                        RestartRequestedAtExit(g_bAutorun) != FALSE, m_bHeldBack);
    if (bRestart)
    {
        Log("Restart of the computer requested");
        const bool bStarted = RestartSystem(RESTART_FLAGS) != FALSE;
        if (!bStarted)
            Log("The restart could not be started");
        // The wizard always ends with 0.
        if (m_bSilent)
            nExitCode = ExitCodeAfterRestart(nExitCode, bStarted);
    }
    Log("Exit code " + std::to_string(nExitCode));
    return nExitCode;
}
