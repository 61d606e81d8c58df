#include "LoggingHost.h"

#include "OptionBits.h"
#include "ProgramGroup.h"

#include <utility>

namespace
{
std::string Answer(int nAnswer, const char* pszForward, const char* pszBack)
{
    return IsBackAnswer(nAnswer) ? pszBack : pszForward;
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

CLoggingHost::CLoggingHost(CWizardHost& inner, const CInstallState& state, CSetupLog& log,
                           std::function<int()> filesWritten, bool bSilent)
    : m_inner(inner), m_state(state), m_log(log), m_filesWritten(std::move(filesWritten)),
      m_bSilent(bSilent)
{
}

std::string CLoggingHost::LoadText(WizardString nId)
{
    return m_inner.LoadText(nId);
}

int CLoggingHost::ShowMessagePage(const CMessagePageData& page)
{
    const int nAnswer = m_inner.ShowMessagePage(page);
    switch (page.m_nCaption)
    {
    case WizardString::TitleWelcome:
        Line("Welcome page: " + Answer(nAnswer, "OK", "Cancel"));
        break;
    case WizardString::TitleAttention:
        Line("Confirmation page: " + Answer(nAnswer, "Next", "Back"));
        break;
    case WizardString::TitleError:
        Line("Error page: " + page.m_strText);
        break;
    case WizardString::TitleComplete:
        Line("Completion page: the installation is complete");
        break;
    default:
        Line("Page \"" + page.m_strCaption + "\": " + Answer(nAnswer, "OK", "Cancel"));
        break;
    }
    return nAnswer;
}

int CLoggingHost::ShowAgreementPage(const std::string& strText)
{
    const int nAnswer = m_inner.ShowAgreementPage(strText);
    Line(m_bSilent ? "Agreement: accepted on behalf of the users by the silent install"
                   : "Agreement: " + Answer(nAnswer, "accepted", "declined"));
    return nAnswer;
}

int CLoggingHost::ShowOptionsPage(int& nOptions)
{
    const int nAnswer = m_inner.ShowOptionsPage(nOptions);
    Line(IsBackAnswer(nAnswer) ? std::string("Options page: Back")
                               : "Options: " + DescribeOptions(nOptions));
    return nAnswer;
}

int CLoggingHost::ShowFolderPage(CFolderPageData& page)
{
    const int nAnswer = m_inner.ShowFolderPage(page);
    if (nAnswer == PAGE_END_RUN)
        Line("Folder: nowhere to install (no LabVIEW folder registered that exists, no -folder)");
    else if (IsBackAnswer(nAnswer))
        Line("Folder page: Back");
    else
        Line("Folder chosen: " + page.m_strFolder);
    return nAnswer;
}

int CLoggingHost::LookUpLabView(std::string& strPath)
{
    const int nFound = m_inner.LookUpLabView(strPath);
    Line(nFound ? "LabVIEW found in the registry: " + strPath
                : std::string("LabVIEW not found in the registry"));
    return nFound;
}

int CLoggingHost::PathExists(const char* pszPath)
{
    const int nExists = m_inner.PathExists(pszPath);
    Line(std::string(nExists ? "Exists: " : "Does not exist: ") + pszPath);
    return nExists;
}

unsigned long CLoggingHost::FullPathName(const char* pszPath, unsigned long nCapacity,
                                         char* pszBuffer)
{
    return m_inner.FullPathName(pszPath, nCapacity, pszBuffer);
}

CInstallCheck CLoggingHost::CheckInstallTarget(const char* pszFolder, int nOptions)
{
    const CInstallCheck check = m_inner.CheckInstallTarget(pszFolder, nOptions);
    if (check.m_nResult == INSTALL_CHECK_PASSED)
        Line("Checked before writing: room enough, and every file to be replaced can be replaced "
             "now");
    else if (check.m_nResult == INSTALL_CHECK_NO_ROOM)
        Line(std::string("Nothing written: no room for the files on the drive of ") + pszFolder);
    else if (check.m_nResult == INSTALL_CHECK_DAMAGED)
        Line(std::string("Nothing written: the setup program's data is damaged: ") +
             check.m_pszMessage);
    else
        Line(std::string("Nothing written: a file cannot be replaced now: ") + check.m_pszMessage);
    return check;
}

int CLoggingHost::CreateDirectoryPath(const char* pszFolder)
{
    const int nResult = m_inner.CreateDirectoryPath(pszFolder);
    Line(std::string(nResult == 0 ? "Folder ready: " : "Folder could not be created: ") +
         pszFolder);
    return nResult;
}

const char* CLoggingHost::ExtractPayload(const char* pszFolder, int nOptions)
{
    Line(std::string("Writing files below ") + pszFolder + ": " + DescribeOptions(nOptions));
    const char* pszError = m_inner.ExtractPayload(pszFolder, nOptions);
    const std::string strCount = m_filesWritten ? std::to_string(m_filesWritten()) : "?";
    if (pszError == nullptr)
        Line("Files written: " + strCount);
    else
        Line("Files written before the failure: " + strCount + "; failure: " + pszError);
    return pszError;
}

const char* CLoggingHost::CreateProgramGroup(const char* pszFolder, int nOptions)
{
    const char* pszError = m_inner.CreateProgramGroup(pszFolder, nOptions);
    if (pszError != nullptr)
    {
        Line(std::string("Program group failed: ") + pszError);
        return pszError;
    }
    const std::string& strGroup = m_state.m_strGroupDir;
    Line("Program group: " + strGroup);
    if (nOptions & INSTALL_MANUALS)
    {
        Line("Shortcut: " + strGroup + "\\" + MANUAL_LINK_NAME);
        Line(std::string("Shortcut on the desktop: ") + MANUAL_LINK_NAME);
    }
    if (nOptions & INSTALL_EXAMPLES)
        Line("Shortcut: " + strGroup + "\\" + EXAMPLES_LINK_NAME);
    return nullptr;
}

std::string CLoggingHost::GetAcrobatSetupPath()
{
    return m_inner.GetAcrobatSetupPath();
}

void CLoggingHost::OpenProgramGroup(const std::string& strGroupDir)
{
    m_inner.OpenProgramGroup(strGroupDir);
    if (m_bSilent)
        Line("Program group not opened: a silent run opens no window");
    else
        Line("Shell asked to open the program group: " + strGroupDir);
}

void CLoggingHost::StartAcrobatSetup(const std::string& strSetupPath)
{
    // Once started, the installer takes over and this process ends within the call.
    Line("Starting the Acrobat Reader installer: " + strSetupPath);
    m_inner.StartAcrobatSetup(strSetupPath);
    Line("The Acrobat Reader installer was not started");
}

void CLoggingHost::DestroyBackdrop()
{
    m_inner.DestroyBackdrop();
    Line("End of the run");
}
