// Everything the wizard driver needs from the program, as one host with two faces:
//
// - the pages side (CHostPages): showing the four pages, opening the program group, the
//   hand-over to the Acrobat Reader installer and destroying the backdrop window. The wizard
//   shows real pages over the backdrop; a silent run answers them without showing anything.
// - the system side (CHostSystem): the string table, the registry, the file system, the
//   installation engine and the shell calls. Every run uses the real one.
//
// A silent run swaps only the pages side. A host that records a run wraps both sides
// (ForwardingHost.h): it passes every call on and reads what came back.
//
// The backdrop window's timer handler is the entry: kill the timer that fired, build the pages
// (the four page objects with the backdrop as their parent, alive for the whole run) and run
// CWizardDriver(host, installState).Run(), which returns after DestroyBackdrop, or never when
// the Acrobat Reader installer has started.
#pragma once

#include "InstallCheck.h"
#include "ProgramGroup.h"
#include "WizardPages.h"

#include <string>

class CHostPages
{
public:
    virtual ~CHostPages() = default;

    // Each Show… sets the page's members from the arguments, runs the page (DoModal) and
    // returns its result.
    virtual int ShowMessagePage(const CMessagePageData& page) = 0;
    virtual int ShowAgreementPage(const std::string& strText) = 0;
    // Nothing is set before showing; afterwards nOptions holds the options page's m_nOptions.
    virtual int ShowOptionsPage(int& nOptions) = 0;
    // Afterwards page.m_strFolder holds the folder page's m_strFolder (the text its last OK
    // stored), whatever the answer. PAGE_END_RUN ends the run without installing.
    virtual int ShowFolderPage(CFolderPageData& page) = 0;

    // Asks the shell to open the group folder: null when it was asked, else why not.
    virtual const char* OpenProgramGroup(const std::string& strGroupDir) = 0;
    // Returns only when the installer was not started: otherwise the process has ended.
    virtual void StartAcrobatSetup(const std::string& strSetupPath) = 0;
    // Destroys the backdrop window, which ends the program's message loop.
    virtual void DestroyBackdrop() = 0;

    // Who answers the pages when no person does (e.g. "the silent install"); null when a
    // person answers them.
    virtual const char* Answerer() const = 0;
};

class CHostSystem
{
public:
    virtual ~CHostSystem() = default;

    // The string-table text with that id.
    virtual std::string LoadText(WizardString nId) = 0;
    // The "Path" value of the LabVIEW key (ReadLabViewPath with the real registry): nonzero,
    // with the text in strPath, when it was read.
    virtual int LookUpLabView(std::string& strPath) = 0;
    // TRUE when the path names an existing file or folder (PathExists).
    virtual int PathExists(const char* pszPath) = 0;
    // The full form of a path against the current folder (GetFullPathNameA): its length, the
    // capacity needed when it does not fit, or 0.
    virtual unsigned long FullPathName(const char* pszPath, unsigned long nCapacity,
                                       char* pszBuffer) = 0;

    // The check before anything is created or replaced (CheckInstallTarget over the payload
    // archive and the system's file calls): whether the entries of the chosen categories fit
    // on the folder's volume and every file they replace can be replaced now.
    virtual CInstallCheck CheckInstallTarget(const char* pszFolder, int nOptions) = 0;
    // The installation engine: 0 when every folder along the path exists afterwards; null or
    // the message text of the failure. The driver passes the install state's option bits.
    virtual int CreateDirectoryPath(const char* pszFolder) = 0;
    virtual const char* ExtractPayload(const char* pszFolder, int nOptions) = 0;
    // How many files the engine has written whole so far in this run.
    virtual int FilesWritten() = 0;

    // The program group and its shortcuts (reading the install state's derived paths), with
    // what each shell call returned; m_pszError is the wizard's error text or null.
    virtual CProgramGroupResult CreateProgramGroup(const char* pszFolder, int nOptions) = 0;
    // The Acrobat Reader installer's path on the medium.
    virtual std::string GetAcrobatSetupPath() = 0;
};

// The two faces the driver talks to.
struct CWizardHost
{
    CHostPages& m_pages;
    CHostSystem& m_system;
};
