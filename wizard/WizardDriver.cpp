#include "WizardDriver.h"

#include "AbsoluteFolder.h"
#include "ConfirmText.h"
#include "InstallPaths.h"
#include "LabViewLookup.h"
#include "OptionBits.h"

CWizardResult CWizardDriver::Run()
{
    WizardState nState = WizardState::Welcome;
    while (nState != WizardState::End)
        nState = Step(nState);
    return m_result;
}

int CWizardDriver::ShowMessageRole(WizardString nCaption, const std::string& strText,
                                   bool bTwoButtons, bool bWizardLabels)
{
    m_messagePage.m_nCaption = nCaption;
    m_messagePage.m_strCaption = m_system.LoadText(nCaption);
    m_messagePage.m_strText = strText;
    m_messagePage.m_bTwoButtons = bTwoButtons;
    m_messagePage.m_bWizardLabels = bWizardLabels;
    return m_pages.ShowMessagePage(m_messagePage);
}

WizardState CWizardDriver::Step(WizardState nState)
{
    switch (nState)
    {
    case WizardState::Welcome:
    {
        const int nAnswer = ShowMessageRole(
            WizardString::TitleWelcome, m_system.LoadText(WizardString::WelcomeText), true, false);
        return IsBackAnswer(nAnswer) ? WizardState::Finish : WizardState::Agreement;
    }
    case WizardState::Agreement:
    {
        const int nAnswer = m_pages.ShowAgreementPage(m_system.LoadText(WizardString::Agreement));
        return IsBackAnswer(nAnswer) ? WizardState::Finish : WizardState::Options;
    }
    case WizardState::Options:
        return IsBackAnswer(m_pages.ShowOptionsPage(m_nPageOptions)) ? WizardState::Agreement
                                                                     : WizardState::Locate;
    case WizardState::Locate:
    {
        m_state.m_nOptions = m_nPageOptions;
        std::string strPath;
        const bool bFound = m_system.LookUpLabView(strPath) != 0;
        ApplyLabViewLookup(bFound, strPath, m_folderPage);
        return WizardState::Gate;
    }
    case WizardState::Gate:
        return (m_state.m_nOptions & PAYLOAD_MASK) ? WizardState::Folder : WizardState::Install;
    case WizardState::Folder:
    {
        const int nAnswer = m_pages.ShowFolderPage(m_folderPage);
        if (nAnswer == PAGE_END_RUN)
        {
            m_result.m_nOutcome = WizardOutcome::Nowhere;
            return WizardState::Finish;
        }
        if (IsBackAnswer(nAnswer))
            return WizardState::Options;
        // Made absolute once, so that the confirmation shows where the files will go and every
        // later step uses that same place. A folder without a full form that fits is refused
        // as one that cannot be created, before anything is.
        const FullPathFn fullPath =
            [this](const char* pszPath, unsigned long nCapacity, char* pszBuffer)
        { return m_system.FullPathName(pszPath, nCapacity, pszBuffer); };
        if (!MakeFolderAbsolute(m_folderPage.m_strFolder, fullPath, m_folderPage.m_strFolder))
        {
            m_messagePage.m_strText = m_system.LoadText(WizardString::ErrInstallDir);
            return WizardState::Error;
        }
        return WizardState::Confirm;
    }
    case WizardState::Confirm:
    {
        const std::string& strFolder = m_folderPage.m_strFolder;
        const bool bExists = m_system.PathExists(strFolder.c_str()) != 0;
        const std::string strText =
            FormatFolderText(m_system.LoadText(ConfirmTextId(bExists)), strFolder);
        const int nAnswer = ShowMessageRole(WizardString::TitleAttention, strText, true, true);
        return IsBackAnswer(nAnswer) ? WizardState::Gate : WizardState::Install;
    }
    case WizardState::Install:
        return Install() ? WizardState::Closing : WizardState::Error;
    case WizardState::Error:
        m_result.m_nOutcome = WizardOutcome::Failed;
        m_result.m_strText = m_messagePage.m_strText;
        // Whatever the answer, the run ends.
        ShowMessageRole(WizardString::TitleError, m_messagePage.m_strText, false, false);
        return WizardState::Finish;
    case WizardState::Closing:
        // Installed as far as the pages tell; the outcome also knows what the shell did not make.
        m_result.m_nOutcome =
            m_strNotMade.empty() ? WizardOutcome::Installed : WizardOutcome::Failed;
        m_result.m_strText = m_strNotMade;
        m_pages.OpenProgramGroup(m_state.m_strGroupDir);
        if (m_state.m_nOptions & INSTALLER_MASK)
            m_pages.StartAcrobatSetup(m_state.m_strAcrobatSetup);
        return WizardState::Finish;
    case WizardState::Finish:
        m_pages.DestroyBackdrop();
        return WizardState::End;
    case WizardState::End:
        break;
    }
    return WizardState::End;
}

bool CWizardDriver::Install()
{
    const int nOptions = m_state.m_nOptions;
    const std::string strFolder = m_folderPage.m_strFolder;

    if (nOptions & INSTALLER_MASK)
        m_state.m_strAcrobatSetup = m_system.GetAcrobatSetupPath();

    if (nOptions & PAYLOAD_MASK)
    {
        m_messagePage.m_strText = m_system.LoadText(WizardString::ErrInstallDir);
        // A folder too long for the derived-path buffers is refused before anything is
        // created, with the same text as a folder that cannot be made.
        if (!FolderFitsInstallState(strFolder.c_str()))
            return false;
        // Nothing is created or replaced when the new files have no room or a file they
        // replace is held open: an update either happens or leaves what was there.
        const CInstallCheck check = m_system.CheckInstallTarget(strFolder.c_str(), nOptions);
        if (check.m_nResult == INSTALL_CHECK_NO_ROOM)
            return false;
        if (check.m_nResult != INSTALL_CHECK_PASSED)
        {
            m_messagePage.m_strText = check.m_pszMessage;
            return false;
        }
        if (m_system.CreateDirectoryPath(strFolder.c_str()) != 0)
            return false;
        FormInstallPaths(m_state, strFolder.c_str());
        if (const char* pszError = m_system.ExtractPayload(strFolder.c_str(), nOptions))
        {
            m_messagePage.m_strText = pszError;
            return false;
        }
    }

    if (nOptions & SHORTCUT_MASK)
    {
        const CProgramGroupResult group = m_system.CreateProgramGroup(strFolder.c_str(), nOptions);
        m_state.m_strGroupDir = group.m_strGroupDir;
        if (group.m_pszError != nullptr)
        {
            m_messagePage.m_strText = group.m_pszError;
            return false;
        }
        // A folder or shortcut the shell did not make leaves the pages as they are; the
        // outcome says so.
        m_strNotMade = group.FirstFailure();
    }

    if (nOptions & PAYLOAD_MASK)
    {
        // The completion page's answer is not examined.
        ShowMessageRole(WizardString::TitleComplete,
                        m_system.LoadText(WizardString::SupportContact), false, false);
    }
    return true;
}
