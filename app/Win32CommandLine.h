// The command-line options of the running process.
#pragma once

#include <windows.h>

#include <vector>

// TRUE when the command line at start-up contained "-autorun". Written once at start-up, read
// once at exit.
extern BOOL g_bAutorun;

// The platform's lower-casing (CharLowerA), which knows the multibyte characters of the
// system's code page.
void LowerCaseMultiByte(char* pszText);

// TRUE when pszOption (in lower case) occurs anywhere in the lower-cased command line of the
// process (GetCommandLineA: program path, quotes and arguments together).
BOOL CommandLineHasOption(const char* pszOption);

// Whether the computer is to be restarted at exit: "-restart" on the command line, or else
// bAutorun (pass g_bAutorun).
BOOL RestartRequestedAtExit(BOOL bAutorun);

// For each argument after the program path of the 8-bit command line: whether it is what was
// given, that is the same argument as in the UTF-16 command line (GetCommandLineW) converted
// to the system's code page without look-alikes (HeldArguments). A character the code page
// cannot hold became '?' or a look-alike in the 8-bit line.
std::vector<bool> ArgumentsHeldByCodePage();
