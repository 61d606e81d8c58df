// Starts one command line exactly as written and prints the started program's whole exit code.
// Wine hands the Linux side only the low 8 bits of a program's exit code (1618 arrives as 82),
// and it quotes every argument it is given itself, so neither a code above 255 nor a command
// line that is not what it seems would reach the harness as it is. The command line comes in
// the environment variable SETUP_E2E_COMMAND_LINE; the program starts with the current folder
// and environment of this one. Prints "exit N"; exits 1 when the program cannot be started.
// Used by the end-to-end harness.
//
// Usage: SETUP_E2E_COMMAND_LINE="C:\dist\Setup.exe -silent" runexit.exe
#include <windows.h>

#include <cstdio>
#include <vector>

int main()
{
    const wchar_t* pszName = L"SETUP_E2E_COMMAND_LINE";
    const DWORD nLength = GetEnvironmentVariableW(pszName, nullptr, 0);
    if (nLength == 0)
    {
        std::fprintf(stderr, "SETUP_E2E_COMMAND_LINE is not set\n");
        return 2;
    }
    std::vector<wchar_t> commandLine(nLength + 1, L'\0');
    GetEnvironmentVariableW(pszName, commandLine.data(), nLength + 1);
    SetEnvironmentVariableW(pszName, nullptr);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
    {
        std::printf("cannot start (error %lu)\n", GetLastError());
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD nExitCode = 0;
    GetExitCodeProcess(process.hProcess, &nExitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("exit %lu\n", nExitCode);
    return 0;
}
