#include "BackdropPages.h"

#include "BackdropWnd.h"
#include "Launches.h"

CBackdropPages::CBackdropPages(CBackdropWnd& wnd)
    : m_wnd(wnd), m_pageMessage(&wnd), m_pageAgreement(&wnd), m_pageFolder(&wnd),
      m_pageOptions(&wnd)
{
}

int CBackdropPages::ShowMessagePage(const CMessagePageData& page)
{
    m_pageMessage.m_strCaption = page.m_strCaption.c_str();
    m_pageMessage.m_strText = page.m_strText.c_str();
    m_pageMessage.m_bTwoButtons = page.m_bTwoButtons;
    m_pageMessage.m_bWizardLabels = page.m_bWizardLabels;
    return static_cast<int>(m_pageMessage.DoModal());
}

int CBackdropPages::ShowAgreementPage(const std::string& strText)
{
    m_pageAgreement.m_strText = strText.c_str();
    return static_cast<int>(m_pageAgreement.DoModal());
}

int CBackdropPages::ShowOptionsPage(int& nOptions)
{
    const int nResult = static_cast<int>(m_pageOptions.DoModal());
    nOptions = m_pageOptions.m_nOptions;
    return nResult;
}

int CBackdropPages::ShowFolderPage(CFolderPageData& page)
{
    m_pageFolder.m_strFolder = page.m_strFolder.c_str();
    m_pageFolder.m_strPrompt = page.m_strPrompt.c_str();
    const int nResult = static_cast<int>(m_pageFolder.DoModal());
    page.m_strFolder = m_pageFolder.m_strFolder.GetString();
    return nResult;
}

const char* CBackdropPages::OpenProgramGroup(const std::string& strGroupDir)
{
    // The shell's answer is not examined: the request is what the wizard makes.
    ::OpenProgramGroup(m_wnd.m_hWnd, strGroupDir.c_str());
    return nullptr;
}

void CBackdropPages::StartAcrobatSetup(const std::string& strSetupPath)
{
    ::StartAcrobatSetup(strSetupPath.c_str());
}

void CBackdropPages::DestroyBackdrop()
{
    m_wnd.DestroyWindow();
}
