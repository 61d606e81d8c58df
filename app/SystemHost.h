// The calls of a wizard host that do the real work, shared by the wizard's host and the silent
// one: the string table, the registry, the file system, the installation engine and the
// program group, all over the install state. A new engine or shell call goes here once.
#pragma once

#include "InstallState.h"
#include "PayloadVerification.h"
#include "WizardHost.h"

class CSystemHost : public CWizardHost
{
public:
    explicit CSystemHost(CInstallState& state) : m_state(state) {}

    std::string LoadText(WizardString nId) override;
    int LookUpLabView(std::string& strPath) override;
    int PathExists(const char* pszPath) override;
    unsigned long FullPathName(const char* pszPath, unsigned long nCapacity,
                               char* pszBuffer) override;
    // The check before anything is created or replaced, over the program's payload resource.
    CInstallCheck CheckInstallTarget(const char* pszFolder, int nOptions) override;
    int CreateDirectoryPath(const char* pszFolder) override;
    // Writes the entries of the chosen option bits from the program's payload resource.
    const char* ExtractPayload(const char* pszFolder, int nOptions) override;
    const char* CreateProgramGroup(const char* pszFolder, int nOptions) override;
    std::string GetAcrobatSetupPath() override;

    // How many files the engine has written whole in this run.
    int FilesWritten() const { return m_nFilesWritten; }

protected:
    CInstallState& m_state;

private:
    int m_nFilesWritten = 0;
    // The chosen streams, inflated and found whole by the check before anything is written.
    CPayloadVerification m_verification{SystemBlockAlloc()};
};
