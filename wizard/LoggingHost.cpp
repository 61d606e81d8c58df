#include "LoggingHost.h"

#include "OptionBits.h"

namespace
{
std::string Answer(int nAnswer, const char* pszForward, const char* pszBack)
{
    return IsBackAnswer(nAnswer) ? pszBack : pszForward;
}

// The file name of a path: what follows its last separator.
std::string FileName(const std::string& strPath)
{
    const std::size_t nCut = strPath.rfind('\\');
    return nCut == std::string::npos ? strPath : strPath.substr(nCut + 1);
}
} // namespace

std::string DescribeOptions(int nOptions)
{
    static const struct
    {
        int nBit;
        const char* pszName;
    } s_names[] = {{INSTALL_EXAMPLES, "examples"},
                   {INSTALL_DRIVERS, "driver library"},
                   {INSTALL_MANUALS, "manual"},
                   {INSTALL_ACROBAT, "Acrobat Reader installer"}};
    std::string strText;
    for (const auto& name : s_names)
    {
        if (nOptions & name.nBit)
            strText += (strText.empty() ? "" : ", ") + std::string(name.pszName);
    }
    return (strText.empty() ? "none" : strText) + " (" + std::to_string(nOptions) + ")";
}

int CLoggingPages::ShowMessagePage(const CMessagePageData& page)
{
    const int nAnswer = m_inner.ShowMessagePage(page);
    switch (page.m_nCaption)
    {
    case WizardString::TitleWelcome:
        m_log.WriteLine("Welcome page: " + Answer(nAnswer, "OK", "Cancel"));
        break;
    case WizardString::TitleAttention:
        m_log.WriteLine("Confirmation page: " + Answer(nAnswer, "Next", "Back"));
        break;
    case WizardString::TitleError:
        m_log.WriteLine("Error page: " + page.m_strText);
        break;
    case WizardString::TitleComplete:
        m_log.WriteLine("Completion page: the installation is complete");
        break;
    default:
        m_log.WriteLine("Page \"" + page.m_strCaption + "\": " + Answer(nAnswer, "OK", "Cancel"));
        break;
    }
    return nAnswer;
}

int CLoggingPages::ShowAgreementPage(const std::string& strText)
{
    const int nAnswer = m_inner.ShowAgreementPage(strText);
    const char* pszAnswerer = m_inner.Answerer();
    if (pszAnswerer != nullptr && !IsBackAnswer(nAnswer))
        m_log.WriteLine(std::string("Agreement: accepted on behalf of the users by ") +
                        pszAnswerer);
    else
        m_log.WriteLine("Agreement: " + Answer(nAnswer, "accepted", "declined"));
    return nAnswer;
}

int CLoggingPages::ShowOptionsPage(int& nOptions)
{
    const int nAnswer = m_inner.ShowOptionsPage(nOptions);
    m_log.WriteLine(IsBackAnswer(nAnswer) ? std::string("Options page: Back")
                                          : "Options: " + DescribeOptions(nOptions));
    return nAnswer;
}

int CLoggingPages::ShowFolderPage(CFolderPageData& page)
{
    const int nAnswer = m_inner.ShowFolderPage(page);
    if (nAnswer == PAGE_END_RUN)
        m_log.WriteLine(
            "Folder: nowhere to install (no LabVIEW folder registered that exists, no -folder)");
    else if (IsBackAnswer(nAnswer))
        m_log.WriteLine("Folder page: Back");
    else
        m_log.WriteLine("Folder chosen: " + page.m_strFolder);
    return nAnswer;
}

const char* CLoggingPages::OpenProgramGroup(const std::string& strGroupDir)
{
    const char* pszNotOpened = m_inner.OpenProgramGroup(strGroupDir);
    if (pszNotOpened != nullptr)
        m_log.WriteLine(std::string("Program group not opened: ") + pszNotOpened);
    else
        m_log.WriteLine("Shell asked to open the program group: " + strGroupDir);
    return pszNotOpened;
}

void CLoggingPages::StartAcrobatSetup(const std::string& strSetupPath)
{
    // Once started, the installer takes over and this process ends within the call.
    m_log.WriteLine("Starting the Acrobat Reader installer: " + strSetupPath);
    m_inner.StartAcrobatSetup(strSetupPath);
    m_log.WriteLine("The Acrobat Reader installer was not started");
}

void CLoggingPages::DestroyBackdrop()
{
    m_inner.DestroyBackdrop();
    m_log.WriteLine("End of the run");
}

int CLoggingSystem::LookUpLabView(std::string& strPath)
{
    const int nFound = m_inner.LookUpLabView(strPath);
    m_log.WriteLine(nFound ? "LabVIEW found in the registry: " + strPath
                           : std::string("LabVIEW not found in the registry"));
    return nFound;
}

int CLoggingSystem::PathExists(const char* pszPath)
{
    const int nExists = m_inner.PathExists(pszPath);
    m_log.WriteLine(std::string(nExists ? "Exists: " : "Does not exist: ") + pszPath);
    return nExists;
}

CInstallCheck CLoggingSystem::CheckInstallTarget(const char* pszFolder, int nOptions)
{
    const CInstallCheck check = m_inner.CheckInstallTarget(pszFolder, nOptions);
    if (check.m_nResult == INSTALL_CHECK_PASSED)
        m_log.WriteLine("Checked before writing: room enough, and every file to be replaced can "
                        "be replaced now");
    else if (check.m_nResult == INSTALL_CHECK_NO_ROOM)
        m_log.WriteLine(std::string("Nothing written: no room for the files on the drive of ") +
                        pszFolder);
    else if (check.m_nResult == INSTALL_CHECK_DAMAGED)
        m_log.WriteLine(std::string("Nothing written: the setup program's data is damaged: ") +
                        check.m_pszMessage);
    else
        m_log.WriteLine(std::string("Nothing written: a file cannot be replaced now: ") +
                        check.m_pszMessage);
    return check;
}

int CLoggingSystem::CreateDirectoryPath(const char* pszFolder)
{
    const int nResult = m_inner.CreateDirectoryPath(pszFolder);
    m_log.WriteLine(std::string(nResult == 0 ? "Folder ready: " : "Folder could not be created: ") +
                    pszFolder);
    return nResult;
}

const char* CLoggingSystem::ExtractPayload(const char* pszFolder, int nOptions)
{
    m_log.WriteLine(std::string("Writing files below ") + pszFolder + ": " +
                    DescribeOptions(nOptions));
    const char* pszError = m_inner.ExtractPayload(pszFolder, nOptions);
    const std::string strCount = std::to_string(m_inner.FilesWritten());
    if (pszError == nullptr)
        m_log.WriteLine("Files written: " + strCount);
    else
        m_log.WriteLine("Files written before the failure: " + strCount + "; failure: " + pszError);
    return pszError;
}

CProgramGroupResult CLoggingSystem::CreateProgramGroup(const char* pszFolder, int nOptions)
{
    const CProgramGroupResult result = m_inner.CreateProgramGroup(pszFolder, nOptions);
    if (!result.m_strGroupDir.empty())
    {
        m_log.WriteLine(result.m_bGroupMade ? "Program group: " + result.m_strGroupDir
                                            : "Program group not made: " + result.m_strGroupDir +
                                                  ": " + result.m_strGroupReason);
    }
    for (const CShortcutRecord& shortcut : result.m_shortcuts)
    {
        if (!shortcut.m_bMade)
            m_log.WriteLine("Shortcut not made: " + shortcut.m_strLink + ": " +
                            shortcut.m_strReason);
        else if (shortcut.m_bDesktop)
            m_log.WriteLine("Shortcut on the desktop: " + FileName(shortcut.m_strLink));
        else
            m_log.WriteLine("Shortcut: " + shortcut.m_strLink);
    }
    if (result.m_pszError != nullptr)
        m_log.WriteLine(std::string("Program group failed: ") + result.m_pszError);
    return result;
}
