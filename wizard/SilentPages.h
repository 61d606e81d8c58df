// The pages side of a silent run: each page answers at once, as a person who accepts every
// default would, and nothing is shown, opened or handed over. The wizard driver runs the same
// sequence over them as over the real pages, with the same system side.
#pragma once

#include "WizardHost.h"
#include "WizardPages.h"

#include <string>

extern const char SILENT_ANSWERER[]; // "the silent install"

class CSilentPages : public CHostPages
{
public:
    // pszFolder: the folder of -folder, or null to install into the LabVIEW folder the
    // registry names. system answers whether that folder exists.
    CSilentPages(const char* pszFolder, CHostSystem& system);

    // Welcome "OK", confirmation "Next >>>", error and completion "OK".
    int ShowMessagePage(const CMessagePageData& page) override;
    // "Yes": starting a silent install accepts the agreement on behalf of its users.
    int ShowAgreementPage(const std::string& strText) override;
    // The page's defaults without the Acrobat Reader installer: nothing is handed over.
    int ShowOptionsPage(int& nOptions) override;
    // The -folder path (a missing folder is created, as when a person confirms it), else the
    // registry's LabVIEW folder when the lookup found one and it exists. Otherwise
    // PAGE_END_RUN: the warning that recommends a valid LabVIEW folder cannot be asked.
    // The folder is handed back as the page's OK stores it: one trailing separator removed.
    int ShowFolderPage(CFolderPageData& page) override;
    // No window to open the group in.
    const char* OpenProgramGroup(const std::string& strGroupDir) override;
    // Never reached: a silent run does not choose the installer.
    void StartAcrobatSetup(const std::string& strSetupPath) override;
    // No backdrop to destroy.
    void DestroyBackdrop() override {}
    const char* Answerer() const override { return SILENT_ANSWERER; }

private:
    bool m_bHasFolder;
    std::string m_strFolder;
    CHostSystem& m_system;
};
