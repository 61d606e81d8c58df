// The program group "Larkhaven" in the Start menu, with its shortcuts to the installed manual
// and examples, and the manual shortcut on the desktop.
#pragma once

#include "ShellOps.h"

#include <string>
#include <vector>

extern const char PROGRAM_GROUP_NAME[];
extern const char MANUAL_LINK_NAME[];
extern const char EXAMPLES_LINK_NAME[];

// What the shortcuts point to and start in: the paths derived from the LabVIEW folder.
struct CShortcutTargets
{
    const char* pszManualPath;   // the installed PDF manual
    const char* pszDocDir;       // working folder of the manual shortcuts
    const char* pszExamplesPath; // the installed examples folder
    const char* pszExamplesDir;  // working folder of the examples shortcut
};

// One shortcut asked for, and what the shell answered.
struct CShortcutRecord
{
    std::string m_strLink;
    bool m_bDesktop = false;
    bool m_bMade = false;
    std::string m_strReason; // why it was not made
};

// What CreateProgramGroup did, call by call.
struct CProgramGroupResult
{
    // Null, or "Error creating startup group" when no Programs folder or (with manuals
    // chosen) no desktop folder was found, or the group folder's path would not fit.
    const char* m_pszError = nullptr;
    std::string m_strGroupDir; // the group folder; empty when none was found
    bool m_bGroupMade = false; // the group folder is there (made now or already there)
    std::string m_strGroupReason;
    std::vector<CShortcutRecord> m_shortcuts; // in the order they were asked for

    // Every folder and shortcut asked for was made, and nothing failed.
    bool Complete() const;
    // The first thing not made, in words ("Shortcut not made: <link>: <reason>"), or empty.
    std::string FirstFailure() const;
};

// Makes the group below the Programs folder (all users, else the current user) and the
// shortcuts the option bits ask for. pszFolder is the chosen LabVIEW folder without a trailing
// separator. m_pszError is set as the wizard reports it: a group folder or shortcut the shell
// could not make is not an error there, only a record that says so, with the reason.
// A shortcut whose link path, target or working folder would not fit in MAX_PATH is not
// written and recorded as not made.
CProgramGroupResult CreateProgramGroup(const CShortcutTargets& targets, const char* pszFolder,
                                       int nOptions, CShellOps& shell);

// A shell failure code (an HRESULT) or a system error code in words, e.g.
// "error 0x80070005 (access denied)" or "error 0x00000005 (access denied)".
std::string DescribeShellError(unsigned long nCode);
