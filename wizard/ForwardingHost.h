// Both faces of the host, passing every call on to another host unchanged. A host that adds
// something to some calls (a record of the run) derives from these and overrides only those:
// a new call of the host is forwarded here once.
#pragma once

#include "WizardHost.h"

class CForwardingPages : public CHostPages
{
public:
    explicit CForwardingPages(CHostPages& inner) : m_inner(inner) {}

    int ShowMessagePage(const CMessagePageData& page) override
    {
        return m_inner.ShowMessagePage(page);
    }
    int ShowAgreementPage(const std::string& strText) override
    {
        return m_inner.ShowAgreementPage(strText);
    }
    int ShowOptionsPage(int& nOptions) override { return m_inner.ShowOptionsPage(nOptions); }
    int ShowFolderPage(CFolderPageData& page) override { return m_inner.ShowFolderPage(page); }
    const char* OpenProgramGroup(const std::string& strGroupDir) override
    {
        return m_inner.OpenProgramGroup(strGroupDir);
    }
    void StartAcrobatSetup(const std::string& strSetupPath) override
    {
        m_inner.StartAcrobatSetup(strSetupPath);
    }
    void DestroyBackdrop() override { m_inner.DestroyBackdrop(); }
    const char* Answerer() const override { return m_inner.Answerer(); }

protected:
    CHostPages& m_inner;
};

class CForwardingSystem : public CHostSystem
{
public:
    explicit CForwardingSystem(CHostSystem& inner) : m_inner(inner) {}

    std::string LoadText(WizardString nId) override { return m_inner.LoadText(nId); }
    int LookUpLabView(std::string& strPath) override { return m_inner.LookUpLabView(strPath); }
    int PathExists(const char* pszPath) override { return m_inner.PathExists(pszPath); }
    unsigned long FullPathName(const char* pszPath, unsigned long nCapacity,
                               char* pszBuffer) override
    {
        return m_inner.FullPathName(pszPath, nCapacity, pszBuffer);
    }
    CInstallCheck CheckInstallTarget(const char* pszFolder, int nOptions) override
    {
        return m_inner.CheckInstallTarget(pszFolder, nOptions);
    }
    int CreateDirectoryPath(const char* pszFolder) override
    {
        return m_inner.CreateDirectoryPath(pszFolder);
    }
    const char* ExtractPayload(const char* pszFolder, int nOptions) override
    {
        return m_inner.ExtractPayload(pszFolder, nOptions);
    }
    int FilesWritten() override { return m_inner.FilesWritten(); }
    CProgramGroupResult CreateProgramGroup(const char* pszFolder, int nOptions) override
    {
        return m_inner.CreateProgramGroup(pszFolder, nOptions);
    }
    std::string GetAcrobatSetupPath() override { return m_inner.GetAcrobatSetupPath(); }

protected:
    CHostSystem& m_inner;
};
