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
    const std::vector<std::string> narrow = SplitCommandLine(GetCommandLineA());
    const std::vector<std::wstring> wide = SplitCommandLine(GetCommandLineW());
    std::vector<bool> held;
    for (std::size_t i = 1; i < narrow.size(); ++i)
    {
        bool bSame = i < wide.size();
        if (bSame && !narrow[i].empty())
        {
            const int nNeeded = MultiByteToWideChar(CP_ACP, 0, narrow[i].data(),
                                                    static_cast<int>(narrow[i].size()), nullptr, 0);
            std::wstring strWidened(static_cast<std::size_t>(nNeeded > 0 ? nNeeded : 0), L'\0');
            if (nNeeded > 0)
                MultiByteToWideChar(CP_ACP, 0, narrow[i].data(), static_cast<int>(narrow[i].size()),
                                    &strWidened[0], nNeeded);
            bSame = nNeeded > 0 && strWidened == wide[i];
        }
        else if (bSame)
        {
            bSame = wide[i].empty();
        }
        held.push_back(bSame);
    }
    return held;
}
