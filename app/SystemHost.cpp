#include "SystemHost.h"

#include "AcrobatSetupPath.h"
#include "DirectoryPath.h"
#include "FileOps.h"
#include "InstallCheck.h"
#include "InstallPaths.h"
#include "LabViewLookup.h"
#include "PathExists.h"
#include "PayloadReader.h"
#include "ProgramGroup.h"
#include "ResourceIds.h"
#include "ShellOps.h"

#include <windows.h>

// The driver names its texts by their string-table ids.
static_assert(static_cast<unsigned>(WizardString::Agreement) == IDS_AGREEMENT);
static_assert(static_cast<unsigned>(WizardString::WelcomeText) == IDS_WELCOME_TEXT);
static_assert(static_cast<unsigned>(WizardString::ErrInstallDir) == IDS_ERR_INSTALL_DIR);
static_assert(static_cast<unsigned>(WizardString::SupportContact) == IDS_SUPPORT_CONTACT);
static_assert(static_cast<unsigned>(WizardString::TitleError) == IDS_TITLE_ERROR);
static_assert(static_cast<unsigned>(WizardString::TitleWelcome) == IDS_TITLE_WELCOME);
static_assert(static_cast<unsigned>(WizardString::TitleComplete) == IDS_TITLE_COMPLETE);
static_assert(static_cast<unsigned>(WizardString::ConfirmDir) == IDS_CONFIRM_DIR);
static_assert(static_cast<unsigned>(WizardString::TitleAttention) == IDS_TITLE_ATTENTION);
static_assert(static_cast<unsigned>(WizardString::DirMissing) == IDS_DIR_MISSING);

std::string CSystemHost::LoadText(WizardString nId)
{
    CString strText;
    strText.LoadString(static_cast<UINT>(nId));
    return strText.GetString();
}

int CSystemHost::LookUpLabView(std::string& strPath)
{
    return ::ReadLabViewPath(SystemRegistryOps(), strPath);
}

int CSystemHost::PathExists(const char* pszPath)
{
    return ::PathExists(pszPath, SystemFileOps());
}

unsigned long CSystemHost::FullPathName(const char* pszPath, unsigned long nCapacity,
                                        char* pszBuffer)
{
    return SystemFileOps().FullPathName(pszPath, nCapacity, pszBuffer);
}

int CSystemHost::CreateDirectoryPath(const char* pszFolder)
{
    return ::CreateDirectoryPath(pszFolder, SystemFileOps());
}

namespace
{
// The archive in the program's resource. A missing resource reads as an empty archive, which
// has no terminator: the walk then fails with its decompression error instead of reading from
// nowhere.
const unsigned char* PayloadResource(DWORD& cbArchive)
{
    const unsigned char* pArchive = nullptr;
    cbArchive = 0;
    if (HRSRC hInfo = ::FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_PAYLOAD), RT_RCDATA))
    {
        if (HGLOBAL hData = ::LoadResource(nullptr, hInfo))
        {
            pArchive = static_cast<const unsigned char*>(::LockResource(hData));
            cbArchive = pArchive != nullptr ? ::SizeofResource(nullptr, hInfo) : 0;
        }
    }
    return pArchive;
}
} // namespace

CInstallCheck CSystemHost::CheckInstallTarget(const char* pszFolder, int nOptions)
{
    DWORD cbArchive = 0;
    const unsigned char* pArchive = PayloadResource(cbArchive);
    return m_verification.CheckAndVerify(pArchive, cbArchive, nOptions, pszFolder, SystemFileOps());
}

const char* CSystemHost::ExtractPayload(const char* pszFolder, int nOptions)
{
    DWORD cbArchive = 0;
    const unsigned char* pArchive = PayloadResource(cbArchive);
    CPayloadReader reader(SystemFileOps(), SystemBlockAlloc());
    reader.UseVerification(&m_verification);
    const char* pszError = reader.ExtractPayload(pArchive, cbArchive, nOptions, pszFolder);
    m_nFilesWritten += reader.FilesWritten();
    m_verification.Forget();
    return pszError;
}

CProgramGroupResult CSystemHost::CreateProgramGroup(const char* pszFolder, int nOptions)
{
    return ::CreateProgramGroup(ShortcutTargets(m_state), pszFolder, nOptions, SystemShellOps());
}

std::string CSystemHost::GetAcrobatSetupPath()
{
    return ::GetAcrobatSetupPath().GetString();
}
