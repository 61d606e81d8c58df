// The command-line options read from the real command line of a process: the test starts
// copies of itself with chosen command lines and reads the answers from their exit codes.
#include "CommandLineOptions.h"
#include "SetupCommandLine.h"
#include "Win32CommandLine.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace
{
constexpr const char* PROBE_VARIABLE = "SETUP_TEST_OPTION_PROBE";
constexpr DWORD PROBE_ANSWER = 0x100;
constexpr DWORD PROBE_AUTORUN = 1;
constexpr DWORD PROBE_RESTART_AT_EXIT = 2;
constexpr DWORD PROBE_UNSET_AT_LOAD = 4;

// Started as a probe, the program answers before any test runs, as Setup.exe decides: the
// "-autorun" of start-up, then the restart decision at exit.
bool AnswerIfProbe()
{
    char szValue[4];
    if (GetEnvironmentVariableA(PROBE_VARIABLE, szValue, sizeof(szValue)) == 0)
        return false;
    DWORD nAnswer = PROBE_ANSWER | (g_bAutorun == FALSE ? PROBE_UNSET_AT_LOAD : 0);
    g_bAutorun = CommandLineHasOption(AUTORUN_OPTION);
    if (g_bAutorun)
        nAnswer |= PROBE_AUTORUN;
    if (RestartRequestedAtExit(g_bAutorun))
        nAnswer |= PROBE_RESTART_AT_EXIT;
    ExitProcess(nAnswer);
}
const bool g_bProbe = AnswerIfProbe();

// Started as the unattended probe, the program answers how a silent run reads its command line:
// whether it was understood (the 8-bit line compared with the UTF-16 one) and whether it asks
// for a restart.
constexpr const char* SILENT_PROBE_VARIABLE = "SETUP_TEST_SILENT_PROBE";
constexpr DWORD SILENT_PROBE_ANSWER = 0x200;
constexpr DWORD SILENT_PROBE_UNDERSTOOD = 1;
constexpr DWORD SILENT_PROBE_RESTART = 2;

bool AnswerIfSilentProbe()
{
    char szValue[4];
    if (GetEnvironmentVariableA(SILENT_PROBE_VARIABLE, szValue, sizeof(szValue)) == 0)
        return false;
    const CSetupOptions options =
        ParseSetupCommandLine(GetCommandLineA(), ArgumentsHeldByCodePage());
    ExitProcess(SILENT_PROBE_ANSWER | (options.Understood() ? SILENT_PROBE_UNDERSTOOD : 0) |
                (options.m_bRestart ? SILENT_PROBE_RESTART : 0));
}
const bool g_bSilentProbe = AnswerIfSilentProbe();

// The exit code of a child that was started (0 when it was not), once it has ended.
DWORD ChildExitCode(BOOL bStarted, const PROCESS_INFORMATION& process)
{
    if (!bStarted)
        return 0;
    WaitForSingleObject(process.hProcess, 30000);
    DWORD nExitCode = 0;
    GetExitCodeProcess(process.hProcess, &nExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return nExitCode;
}

// The unattended probe's answer for a UTF-16 command line, or 0.
DWORD ProbeWideCommandLine(const std::wstring& strCommandLine)
{
    wchar_t szProgram[MAX_PATH];
    GetModuleFileNameW(nullptr, szProgram, MAX_PATH);
    std::wstring strMutable = strCommandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    SetEnvironmentVariableA(SILENT_PROBE_VARIABLE, "1");
    const BOOL bStarted = CreateProcessW(szProgram, &strMutable[0], nullptr, nullptr, FALSE, 0,
                                         nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(SILENT_PROBE_VARIABLE, nullptr);
    return ChildExitCode(bStarted, process);
}

// The probe's answer for a command line, or 0 when it could not be started.
DWORD ProbeCommandLine(const std::string& strCommandLine)
{
    char szProgram[MAX_PATH];
    GetModuleFileNameA(nullptr, szProgram, MAX_PATH);
    std::string strMutable = strCommandLine;
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    SetEnvironmentVariableA(PROBE_VARIABLE, "1");
    const BOOL bStarted = CreateProcessA(szProgram, &strMutable[0], nullptr, nullptr, FALSE, 0,
                                         nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(PROBE_VARIABLE, nullptr);
    return ChildExitCode(bStarted, process);
}

TEST(CommandLineOnWindows, OptionsAreFoundInTheWholeLowerCasedCommandLine)
{
    struct
    {
        const char* pszCommandLine;
        bool bAutorun;
        bool bRestart;
    } const cases[] = {
        {"D:\\SETUP.EXE -AUTORUN", true, true},
        {"D:\\SETUP.EXE -autorunx", true, true},
        {"D:\\SETUP.EXE x-autorun", true, true},
        {"D:\\SETUP.EXE /autorun", false, false},
        {"D:\\SETUP.EXE", false, false},
        {"D:\\SETUP.EXE -Restart", false, true},
        {"D:\\SETUP.EXE /restart", false, false},
        // The program path is part of the searched text.
        {"\"C:\\setup-restart\\Setup.exe\"", false, true},
        {"\"C:\\Gr\xD6\xDF"
         "e\\SETUP-AUTORUN\\SETUP.EXE\"",
         true, true},
    };
    for (const auto& c : cases)
    {
        const DWORD nAnswer = ProbeCommandLine(c.pszCommandLine);
        ASSERT_EQ(nAnswer & ~7u, PROBE_ANSWER) << c.pszCommandLine;
        EXPECT_TRUE(nAnswer & PROBE_UNSET_AT_LOAD) << c.pszCommandLine;
        EXPECT_EQ((nAnswer & PROBE_AUTORUN) != 0, c.bAutorun) << c.pszCommandLine;
        EXPECT_EQ((nAnswer & PROBE_RESTART_AT_EXIT) != 0, c.bRestart) << c.pszCommandLine;
    }
}

// What the 8-bit command line shows must be what was given: a folder with a character the code
// page cannot hold is refused; one it holds is understood. -restart counts only as a word.
TEST(CommandLineOnWindows, SilentRunComparesTheWideCommandLine)
{
    if (GetACP() != 1252)
        GTEST_SKIP() << "code page " << GetACP();
    struct
    {
        const wchar_t* pszCommandLine;
        DWORD nAnswer;
    } const cases[] = {
        {L"Setup.exe -silent -folder \"D:\\Stand \u00e9\"", SILENT_PROBE_UNDERSTOOD},
        {L"Setup.exe -silent -folder \"D:\\Stand \u03a9\"", 0},
        {L"Setup.exe -silent -log \"D:\\\u0101.log\"", 0}, // a look-alike in the 8-bit line
        {L"\"C:\\media-restart\\Setup.exe\"-silent -folder D:\\LV-autorun",
         SILENT_PROBE_UNDERSTOOD},
        {L"Setup.exe -silent -RESTART", SILENT_PROBE_UNDERSTOOD | SILENT_PROBE_RESTART},
    };
    for (const auto& c : cases)
    {
        const DWORD nAnswer = ProbeWideCommandLine(c.pszCommandLine);
        ASSERT_EQ(nAnswer & ~3u, SILENT_PROBE_ANSWER);
        EXPECT_EQ(nAnswer & 3u, c.nAnswer) << (nAnswer & 3u);
    }
}

TEST(CommandLineOnWindows, PlatformLowerCasingKnowsTheCodePage)
{
    // Upper-case letters beyond ASCII are lowered as well (in the system's code page); the
    // options themselves are plain ASCII and found all the same.
    char szText[] = "C:\\\xC4RGER\\-RESTART";
    char szExpected[] = "c:\\\xE4rger\\-restart";
    if (GetACP() != 1252)
        GTEST_SKIP() << "code page " << GetACP();
    LowerCaseMultiByte(szText);
    EXPECT_STREQ(szText, szExpected);
    EXPECT_TRUE(CommandLineContains("C:\\\xC4RGER\\-RESTART", RESTART_OPTION, LowerCaseMultiByte));
}
} // namespace

namespace
{
// The arguments CommandLineToArgvW makes of a command line, in the ANSI code page.
std::vector<std::string> SystemSplit(const char* pszCommandLine)
{
    const int nWide = MultiByteToWideChar(CP_ACP, 0, pszCommandLine, -1, nullptr, 0);
    std::wstring strWide(static_cast<std::size_t>(nWide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, pszCommandLine, -1, &strWide[0], nWide);
    int nCount = 0;
    LPWSTR* ppArgs = CommandLineToArgvW(strWide.c_str(), &nCount);
    std::vector<std::string> arguments;
    for (int i = 0; ppArgs != nullptr && i < nCount; ++i)
    {
        const int nBytes =
            WideCharToMultiByte(CP_ACP, 0, ppArgs[i], -1, nullptr, 0, nullptr, nullptr);
        std::string strArgument(static_cast<std::size_t>(nBytes), '\0');
        WideCharToMultiByte(CP_ACP, 0, ppArgs[i], -1, &strArgument[0], nBytes, nullptr, nullptr);
        strArgument.resize(static_cast<std::size_t>(nBytes > 0 ? nBytes - 1 : 0));
        arguments.push_back(strArgument);
    }
    LocalFree(ppArgs);
    return arguments;
}
} // namespace

TEST(CommandLineOnWindows, SplitLikeTheSystem)
{
    // The forms an administrator writes, and the backslash and quote rules around them.
    const char* const commandLines[] = {
        "Setup.exe -silent",
        "\"C:\\Disk 1\\Setup.exe\" -silent -folder \"D:\\Lab Station\\LabVIEW 7.0\"",
        "C:\\dist\\Setup.exe  \t-SILENT\t -log setup.log ",
        "Setup.exe -folder \"C:\\LV\\\\\" -log x",
        "Setup.exe -folder \"C:\\LV\\\" -log x\"",
        "Setup.exe D:\\Lab\" \"Station\\LV a\\\\\\\"b c\\d",
        "Setup.exe a\\\\\\\\\"b c\" \"\" x",
        "Setup.exe \"C:\\Lab Station",
        "Setup.exe \"a\"\"b\" c",
        // The program path ends at its closing quote; the next argument may follow at once.
        "\"C:\\x\\Setup.exe\"-silent",
        "\"C:\\x\\Setup.exe\"\"-folder\" D:\\LV",
        "C:\\a\"b\\Setup.exe -silent",
    };
    for (const char* pszCommandLine : commandLines)
        EXPECT_EQ(SplitCommandLine(pszCommandLine), SystemSplit(pszCommandLine)) << pszCommandLine;
}
