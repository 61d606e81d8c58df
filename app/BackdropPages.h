// The pages side of the wizard host, answered by a person: the four page objects with the
// backdrop window as their parent, alive for the whole run, the shell opening the program
// group, the hand-over to the Acrobat Reader installer and the backdrop window's end.
#pragma once

#include "AgreementPage.h"
#include "FolderPage.h"
#include "MessagePage.h"
#include "OptionsPage.h"
#include "WizardHost.h"

class CBackdropWnd;

class CBackdropPages : public CHostPages
{
public:
    explicit CBackdropPages(CBackdropWnd& wnd);

    int ShowMessagePage(const CMessagePageData& page) override;
    int ShowAgreementPage(const std::string& strText) override;
    int ShowOptionsPage(int& nOptions) override;
    int ShowFolderPage(CFolderPageData& page) override;
    const char* OpenProgramGroup(const std::string& strGroupDir) override;
    void StartAcrobatSetup(const std::string& strSetupPath) override;
    void DestroyBackdrop() override;
    const char* Answerer() const override { return nullptr; }

private:
    CBackdropWnd& m_wnd;
    CMessagePage m_pageMessage;
    CAgreementPage m_pageAgreement;
    CFolderPage m_pageFolder;
    COptionsPage m_pageOptions;
};
