// The unattended options of the command line: split into arguments the way Windows programs
// split theirs, then read into an options record. The wizard keeps its own rule for "-autorun"
// and "-restart" (CommandLineOptions.h); a silent run restarts only when one of them is a
// word of its own here.
#pragma once

#include <string>
#include <vector>

constexpr const char* SILENT_OPTION = "-silent";
constexpr const char* FOLDER_OPTION = "-folder";
constexpr const char* LOG_OPTION = "-log";

// Splits a whole command line (program path first) into its arguments with the rules of
// CommandLineToArgvW: arguments are separated by spaces and tabs; double quotes hold spaces
// and are removed; 2n backslashes before a quote give n backslashes and the quote opens or
// closes, 2n+1 give n backslashes and a literal quote; backslashes elsewhere are literal;
// within quotes, "" is a literal quote that also ends the quoted part. The program path (the
// first argument) ends at its closing quote, where the next argument may begin at once
// ("C:\x\Setup.exe"-silent), or at the first space or tab when it does not begin with one;
// backslashes and quotes are plain characters in it.
std::vector<std::string> SplitCommandLine(const char* pszCommandLine);

// What the command line asks of an unattended run.
struct CSetupOptions
{
    bool m_bSilent = false; // -silent
    bool m_bHasFolder = false;
    std::string m_strFolder; // -folder <path>
    bool m_bHasLog = false;
    std::string m_strLog;    // -log <file>
    bool m_bRestart = false; // -restart or -autorun, each a word of its own
    // Empty when the whole command line was understood; otherwise why not (the first problem
    // met). A silent run refuses such a command line; the wizard ignores what it does not know,
    // as it always has.
    std::string m_strProblem;

    bool Understood() const { return m_strProblem.empty(); }
};

// Reads the arguments after the program path. Option words are compared without regard to
// case. A value (the path after -folder or -log) must be there, must not be empty, must not
// begin with '-' (so that a forgotten path never swallows the next option) and must not hold a
// double quote (a backslash before the closing quote escaped it and the rest of the line
// joined the path); -folder or -log given twice is not understood and then counts as not
// given; anything that is not one of -silent, -folder, -log, -autorun and -restart is not
// understood. held[i] false: argument i is not what was given, because the system's code page
// cannot hold its characters (an argument beyond held counts as held); it is not understood.
// HeldArguments gives held from the two forms of the command line.
CSetupOptions ParseSetupOptions(const std::vector<std::string>& arguments,
                                const std::vector<bool>& held = {});

// For each argument after the program path of the 8-bit command line (as the system made it from
// the UTF-16 one, with look-alikes or '?' for what its code page cannot hold): whether it is
// the same argument of pszStrict, the UTF-16 command line converted without look-alikes and
// with a byte no command line holds (pszStrict's own marker) for every such character.
std::vector<bool> HeldArguments(const char* pszCommandLine, const char* pszStrict);

// SplitCommandLine, then ParseSetupOptions of everything after the program path; held as
// there, for the arguments after the program path.
CSetupOptions ParseSetupCommandLine(const char* pszCommandLine, const std::vector<bool>& held = {});
