// A host that records a run in its log: both faces pass every call on, unchanged, to the host
// that does the work, and the calls worth a line are recorded with what they returned.
#pragma once

#include "ForwardingHost.h"
#include "SetupLog.h"

#include <string>

class CLoggingPages : public CForwardingPages
{
public:
    CLoggingPages(CHostPages& inner, CSetupLog& log) : CForwardingPages(inner), m_log(log) {}

    int ShowMessagePage(const CMessagePageData& page) override;
    int ShowAgreementPage(const std::string& strText) override;
    int ShowOptionsPage(int& nOptions) override;
    int ShowFolderPage(CFolderPageData& page) override;
    const char* OpenProgramGroup(const std::string& strGroupDir) override;
    void StartAcrobatSetup(const std::string& strSetupPath) override;
    void DestroyBackdrop() override;

private:
    CSetupLog& m_log;
};

class CLoggingSystem : public CForwardingSystem
{
public:
    CLoggingSystem(CHostSystem& inner, CSetupLog& log) : CForwardingSystem(inner), m_log(log) {}

    int LookUpLabView(std::string& strPath) override;
    int PathExists(const char* pszPath) override;
    CInstallCheck CheckInstallTarget(const char* pszFolder, int nOptions) override;
    int CreateDirectoryPath(const char* pszFolder) override;
    const char* ExtractPayload(const char* pszFolder, int nOptions) override;
    CProgramGroupResult CreateProgramGroup(const char* pszFolder, int nOptions) override;

private:
    CSetupLog& m_log;
};

// Both faces of a host, recorded.
class CLoggingHost
{
public:
    CLoggingHost(const CWizardHost& inner, CSetupLog& log)
        : m_pages(inner.m_pages, log), m_system(inner.m_system, log)
    {
    }
    CWizardHost Host() { return {m_pages, m_system}; }

private:
    CLoggingPages m_pages;
    CLoggingSystem m_system;
};

// The option bits in words, e.g. "examples, driver library, manual (7)".
std::string DescribeOptions(int nOptions);
