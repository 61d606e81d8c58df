// The system side of the wizard host, the one that does the real work for the wizard and the
// silent run alike: the string table, the registry, the file system, the installation engine
// and the program group, all over the install state. A new engine or shell call goes here once.
#pragma once

#include "InstallState.h"
#include "PayloadVerification.h"
#include "WizardHost.h"

class CSystemHost : public CHostSystem
{
public:
    explicit CSystemHost(const CInstallState& state) : m_state(state) {}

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
    int FilesWritten() override { return m_nFilesWritten; }
    // Reads the install state's derived paths.
    CProgramGroupResult CreateProgramGroup(const char* pszFolder, int nOptions) override;
    std::string GetAcrobatSetupPath() override;

private:
    const CInstallState& m_state;
    int m_nFilesWritten = 0;
    // The chosen streams, inflated and found whole by the check before anything is written.
    CPayloadVerification m_verification{SystemBlockAlloc()};
};
