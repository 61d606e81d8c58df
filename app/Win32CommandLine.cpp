#include "Win32CommandLine.h"

#include "CommandLineOptions.h"
#include "SetupCommandLine.h"

#include <string>

BOOL g_bAutorun = FALSE;

void LowerCaseMultiByte(char* pszText)
{
    CharLowerA(pszText);
}

BOOL CommandLineHasOption(const char* pszOption)
{
    return CommandLineContains(GetCommandLineA(), pszOption, LowerCaseMultiByte) ? TRUE : FALSE;
}

BOOL RestartRequestedAtExit(BOOL bAutorun)
{
    return RestartRequested(GetCommandLineA(), bAutorun != FALSE, LowerCaseMultiByte) ? TRUE
                                                                                      : FALSE;
}

std::vector<bool> ArgumentsHeldByCodePage()
{
    // The UTF-16 command line in the code page without look-alikes, each character the code
    // page cannot hold as a control byte that no command line holds: an argument holding one
    // differs from the same argument of the 8-bit line, where the system put '?' or a
    // look-alike.
    const wchar_t* pszWide = GetCommandLineW();
    const char szMarker[] = "\x01";
    const int nBytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, pszWide, -1, nullptr, 0,
                                           szMarker, nullptr);
    std::string strStrict(static_cast<std::size_t>(nBytes > 0 ? nBytes : 1), '\0');
    if (nBytes > 0)
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, pszWide, -1, &strStrict[0], nBytes,
                            szMarker, nullptr);
    return HeldArguments(GetCommandLineA(), strStrict.c_str());
}
