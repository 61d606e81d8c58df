#include "SilentPages.h"

#include "CString.h"
#include "FolderNavigator.h"
#include "OptionBoxes.h"

const char SILENT_ANSWERER[] = "the silent install";

namespace
{
// The folder as the folder page's OK hands it back.
std::string Trimmed(const std::string& strFolder)
{
    CString strTrimmed(strFolder.c_str());
    TrimFolder(strTrimmed);
    return strTrimmed.GetString();
}
} // namespace

CSilentPages::CSilentPages(const char* pszFolder, CHostSystem& system)
    : m_bHasFolder(pszFolder != nullptr), m_strFolder(pszFolder != nullptr ? pszFolder : ""),
      m_system(system)
{
}

int CSilentPages::ShowMessagePage(const CMessagePageData& /*page*/)
{
    return PAGE_FORWARD;
}

int CSilentPages::ShowAgreementPage(const std::string& /*strText*/)
{
    return PAGE_FORWARD;
}

int CSilentPages::ShowOptionsPage(int& nOptions)
{
    nOptions = InitialOptions(false);
    return PAGE_FORWARD;
}

int CSilentPages::ShowFolderPage(CFolderPageData& page)
{
    if (m_bHasFolder)
    {
        page.m_strFolder = Trimmed(m_strFolder);
        return PAGE_FORWARD;
    }
    // Without a registered LabVIEW the page would start at the root of drive C, which is no
    // place to install a LabVIEW library unasked.
    const std::string strFolder = Trimmed(page.m_strFolder);
    if (!page.m_bLabViewFound || !m_system.PathExists(strFolder.c_str()))
        return PAGE_END_RUN;
    page.m_strFolder = strFolder;
    return PAGE_FORWARD;
}

const char* CSilentPages::OpenProgramGroup(const std::string& /*strGroupDir*/)
{
    return "a silent run opens no window";
}

void CSilentPages::StartAcrobatSetup(const std::string& /*strSetupPath*/) {}
