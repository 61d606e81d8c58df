#include "ProgramGroup.h"

#include "BoundedText.h"
#include "EngineTexts.h"
#include "OptionBits.h"

#include <cstring>

const char PROGRAM_GROUP_NAME[] = "Larkhaven";
const char MANUAL_LINK_NAME[] = "KTR7400 LabView Driver Manual.lnk";
const char EXAMPLES_LINK_NAME[] = "LabView Application Examples.lnk";

namespace
{
const char TOO_LONG[] = "a path longer than the shell takes (259 characters)";

bool FitsMaxPath(const char* pszText)
{
    return std::strlen(pszText) < MAX_PATH_BUFFER;
}

// Writes the shortcut pszFolder + pszSeparator + pszName unless one of its texts is too long
// for the shell's MAX_PATH fields; records what happened when pRecords is given. Returns the
// link path when it was written, else null.
const char* WriteShortcut(CShellOps& shell, char (&szLink)[MAX_PATH_BUFFER], const char* pszFolder,
                          const char* pszSeparator, const char* pszName, const char* pszTarget,
                          const char* pszWorkingDir, bool bDesktop,
                          std::vector<CShortcutRecord>* pRecords)
{
    CShortcutRecord record;
    record.m_strLink = std::string(pszFolder) + pszSeparator + pszName;
    record.m_bDesktop = bDesktop;
    const bool bFits = SafeCopy(szLink, pszFolder) && SafeAppend(szLink, pszSeparator) &&
                       SafeAppend(szLink, pszName) && FitsMaxPath(pszTarget) &&
                       FitsMaxPath(pszWorkingDir);
    unsigned long nCode = 0;
    if (bFits)
        nCode = shell.CreateShortcut(szLink, pszTarget, pszWorkingDir);
    record.m_bMade = bFits && nCode == 0;
    if (!bFits)
        record.m_strReason = TOO_LONG;
    else if (nCode != 0)
        record.m_strReason = DescribeShellError(nCode);
    if (pRecords != nullptr)
        pRecords->push_back(record);
    return bFits ? szLink : nullptr;
}

bool FindShellFolder(CShellOps& shell, int nFirst, int nFallback, char* pszPath)
{
    return shell.GetShellFolderPath(nFirst, pszPath) ||
           shell.GetShellFolderPath(nFallback, pszPath);
}
} // namespace

bool CProgramGroupResult::Complete() const
{
    return FirstFailure().empty();
}

std::string CProgramGroupResult::FirstFailure() const
{
    if (m_pszError != nullptr)
        return m_pszError;
    if (!m_bGroupMade)
        return "Program group not made: " + m_strGroupDir + ": " + m_strGroupReason;
    for (const CShortcutRecord& shortcut : m_shortcuts)
    {
        if (!shortcut.m_bMade)
            return "Shortcut not made: " + shortcut.m_strLink + ": " + shortcut.m_strReason;
    }
    return std::string();
}

std::string DescribeShellError(unsigned long nCode)
{
    // The codes a shell link or a folder meets most, named; a Win32 error code reads as the
    // HRESULT it stands for.
    static const struct
    {
        unsigned long nCode;
        const char* pszName;
    } s_names[] = {
        {0x80070002, "file not found"},    {0x80070003, "path not found"},
        {0x80070005, "access denied"},     {0x80070020, "in use by another program"},
        {0x80070050, "the file exists"},   {0x800700B7, "it exists already"},
        {0x800700CE, "name too long"},     {0x80070070, "disk full"},
        {0x80004005, "unspecified error"},
    };
    const unsigned long nHresult = nCode != 0 && nCode <= 0xFFFF ? (0x80070000UL | nCode) : nCode;
    char szText[32];
    SafeFormat(szText, sizeof szText, "error 0x%08lX", nCode);
    for (const auto& name : s_names)
    {
        if (name.nCode == nHresult)
            return std::string(szText) + " (" + name.pszName + ")";
    }
    return szText;
}

CProgramGroupResult CreateProgramGroup(const CShortcutTargets& targets, const char* pszFolder,
                                       int nOptions, CShellOps& shell)
{
    const char* pszSeparator = g_apszEngineText[TEXT_SEPARATOR];
    CProgramGroupResult result;
    char szLink[MAX_PATH_BUFFER];

    // A manual shortcut written into the LabVIEW folder and removed at once: afterwards the
    // folder holds no file of that name, also when one was there before.
    if (WriteShortcut(shell, szLink, pszFolder, pszSeparator, MANUAL_LINK_NAME,
                      targets.pszManualPath, pszFolder, false, nullptr))
        shell.RemoveFile(szLink);

    char szGroup[MAX_PATH_BUFFER];
    if (!FindShellFolder(shell, SHELL_FOLDER_COMMON_PROGRAMS, SHELL_FOLDER_PROGRAMS, szGroup) ||
        !SafeAppend(szGroup, PROGRAM_GROUP_NAME))
    {
        result.m_pszError = g_apszEngineText[TEXT_GROUP_ERROR];
        return result;
    }
    result.m_strGroupDir = szGroup;
    // An existing group folder is fine: its shortcuts are replaced.
    const unsigned long nGroupCode = shell.MakeFolder(szGroup);
    result.m_bGroupMade = nGroupCode == 0;
    if (nGroupCode != 0)
        result.m_strGroupReason = DescribeShellError(nGroupCode);

    if (nOptions & INSTALL_MANUALS)
    {
        WriteShortcut(shell, szLink, szGroup, pszSeparator, MANUAL_LINK_NAME, targets.pszManualPath,
                      targets.pszDocDir, false, &result.m_shortcuts);

        char szDesktop[MAX_PATH_BUFFER];
        if (!FindShellFolder(shell, SHELL_FOLDER_COMMON_DESKTOPDIRECTORY,
                             SHELL_FOLDER_DESKTOPDIRECTORY, szDesktop))
        {
            result.m_pszError = g_apszEngineText[TEXT_GROUP_ERROR];
            return result;
        }
        // The desktop path ends with its separator already.
        WriteShortcut(shell, szLink, szDesktop, "", MANUAL_LINK_NAME, targets.pszManualPath,
                      targets.pszDocDir, true, &result.m_shortcuts);
    }

    if (nOptions & INSTALL_EXAMPLES)
    {
        WriteShortcut(shell, szLink, szGroup, pszSeparator, EXAMPLES_LINK_NAME,
                      targets.pszExamplesPath, targets.pszExamplesDir, false, &result.m_shortcuts);
    }
    return result;
}
