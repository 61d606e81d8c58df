// The wizard's page sequence, run against a scripted host that answers the pages, does the
// system calls and records every call the driver makes.
#include "InstallState.h"
#include "LabViewLookup.h"
#include "LoggingHost.h"
#include "SilentExitCodes.h"
#include "SilentPages.h"
#include "WizardDriver.h"
#include "WizardOutcome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The folder the scripted lookup reports when m_bLabViewFound is set; UpToFolder expects the first
// folder page to show it with the located prompt. It is not in m_existing by default, so silent
// cases must add it before it can be taken.
const char REGISTRY_FOLDER[] = "C:\\Program Files\\National Instruments\\LabVIEW 7.0";
// Every CreateProgramGroup result names this as its group folder, and the shortcuts for bits 4 and
// 1 are placed below it, so expected "open" calls and log lines are built from it.
const char GROUP_FOLDER[] = "C:\\ProgramData\\Start Menu\\Programs\\Larkhaven";
// What GetAcrobatSetupPath hands back; expected "start" calls and the state's m_strAcrobatSetup
// must match it exactly.
const char ACROBAT_SETUP[] = "E:\\AcroRead\\Setup.exe";
// The only shortcut recorded with m_bDesktop set, made when bit 4 is asked for; naming it in
// m_notMade makes just that one shortcut fail.
const char DESKTOP_LINK[] = "C:\\Users\\Public\\Desktop\\KTR7400 LabView Driver Manual.lnk";

// Thrown by the host when the installer "starts": the real call never returns then.
struct CProcessEnded
{
};

// Both faces of the host in one object.
class CScriptedHost : public CHostPages, public CHostSystem
{
public:
    // The state is taken but not kept: the same CInstallState is handed to the driver separately,
    // and the host answers from its script alone.
    explicit CScriptedHost(CInstallState& /*state*/) {}

    // Both faces of the wizard host are built from this one object, so every page and system call
    // the driver makes comes back into the script and into m_calls.
    CWizardHost Host() { return {*this, *this}; }
    // A silent run: the pages answer as Setup.exe -silent answers them.
    void Silent(const char* pszFolder) { m_silent.emplace(pszFolder, *this); }

    // Each string id maps to a short fixed text, so expected calls can name the page by its text.
    // ConfirmDir and DirMissing keep a %s, and the expected pages show the chosen folder in its
    // place, e.g. CONFIRM_LV reads "selected:\n<D:\\LV>\nconfirm".
    std::string LoadText(WizardString nId) override
    {
        switch (nId)
        {
        case WizardString::Agreement:
            return "agreement text";
        case WizardString::WelcomeText:
            return "welcome text";
        case WizardString::ErrInstallDir:
            return "install dir error";
        case WizardString::SupportContact:
            return "support contact";
        case WizardString::TitleError:
            return "Installation Error!!!";
        case WizardString::TitleWelcome:
            return "Welcome...";
        case WizardString::TitleComplete:
            return "Installation Complete...";
        case WizardString::ConfirmDir:
            return "selected:\n<%s>\nconfirm";
        case WizardString::TitleAttention:
            return "Attention...";
        case WizardString::DirMissing:
            return "missing!\n<%s>\nanyway";
        }
        // Only reached for a value outside the listed enumerators.
        return "?";
    }
    // The record holds caption, text and two digits: the first for two buttons, the second for
    // wizard labels. So "10" is the welcome page (two buttons, no wizard labels), "11" a
    // confirmation, "00" a one-button error or completion page.
    int ShowMessagePage(const CMessagePageData& page) override
    {
        m_calls.push_back("page " + page.m_strCaption + " [" + page.m_strText + "] " +
                          (page.m_bTwoButtons ? "1" : "0") + (page.m_bWizardLabels ? "1" : "0"));
        // The call is recorded before a silent run hands the page to CSilentPages, so silent and
        // wizard runs list the same page calls.
        if (m_silent)
            return m_silent->ShowMessagePage(page);
        // Scripted answers are consumed in order across every message page of the run: welcome,
        // confirmations, error and completion pages all draw from the same queue.
        return Next(m_messageAnswers);
    }
    int ShowAgreementPage(const std::string& strText) override
    {
        // Recorded with the text the driver loaded, which must be the Agreement string.
        m_calls.push_back("agreement [" + strText + "]");
        if (m_silent)
            return m_silent->ShowAgreementPage(strText);
        return Next(m_agreementAnswers);
    }
    // nOptions is set only when a scripted answer exists; once the queue is empty the page answers
    // back and leaves the driver's value untouched.
    int ShowOptionsPage(int& nOptions) override
    {
        m_calls.push_back("options");
        if (m_silent)
            return m_silent->ShowOptionsPage(nOptions);
        if (m_optionsAnswers.empty())
            return PAGE_BACK;
        // Each pair is the page's answer and the option bits the user left ticked, written to
        // nOptions even when the answer is back.
        auto answer = m_optionsAnswers.front();
        m_optionsAnswers.pop_front();
        nOptions = answer.second;
        return answer.first;
    }
    int ShowFolderPage(CFolderPageData& page) override
    {
        // The prompt is classified by comparing it with the two lookup prompts, so the record
        // shows whether the driver prepared the page for a found or a missing LabVIEW folder.
        const char* pszPrompt = page.m_strPrompt == LABVIEW_PROMPT_LOCATED     ? "located"
                                : page.m_strPrompt == LABVIEW_PROMPT_NOT_FOUND ? "not found"
                                                                               : "other";
        // The recorded folder is what the driver put on the page before showing it, not the
        // scripted answer.
        m_calls.push_back("folder " + page.m_strFolder + " (" + pszPrompt + ")");
        if (m_silent)
            return m_silent->ShowFolderPage(page);
        if (m_folderAnswers.empty())
            return PAGE_BACK;
        auto answer = m_folderAnswers.front();
        m_folderAnswers.pop_front();
        // The folder is written back whatever the answer is, so a back answer can still leave a
        // folder on the page; FolderBackRepeatsTheLookup relies on the driver not keeping it.
        page.m_strFolder = answer.second; // what the page's last OK stored
        return answer.first;
    }
    int LookUpLabView(std::string& strPath) override
    {
        // Recorded on every call, so a repeated lookup after a back answer shows as a second
        // "lookup" entry.
        m_calls.push_back("lookup");
        // strPath is touched only when LabVIEW is found; otherwise the driver's own starting
        // folder shows, which the expected calls give as "C:\\".
        if (m_bLabViewFound)
            strPath = REGISTRY_FOLDER;
        return m_bLabViewFound;
    }
    int PathExists(const char* pszPath) override
    {
        m_calls.push_back(std::string("exists ") + pszPath);
        // True only for paths in m_existing; by default that holds D:\LV alone, so D:\LV gets the
        // confirm text and any other folder the missing text.
        return m_existing.count(pszPath) ? 1 : 0;
    }
    // Absolute paths stay as they are; "\x" is on drive C:, anything else lies below the
    // current folder.
    unsigned long FullPathName(const char* pszPath, unsigned long nCapacity,
                               char* pszBuffer) override
    {
        // Copied into a string so the checks below can use compare and indexing.
        const std::string strPath = pszPath;
        // Zero reports failure. The empty check also keeps compare(1, ...) from being called past
        // the end of an empty string, which would throw.
        if (m_bFullPathFails || strPath.empty())
            return 0;
        // Worked examples: "D:\\LV" has ":\\" at index 1 and stays; "\\x" becomes "C:\\x"; "RelLV"
        // becomes "C:\\media\\RelLV" with the default current folder.
        const std::string strFull = strPath.compare(1, 2, ":\\") == 0 ? strPath
                                    : strPath[0] == '\\'              ? "C:" + strPath
                                                         : m_strCurrentFolder + "\\" + strPath;
        // A buffer too small gets nothing written; the return is the size needed with its
        // terminator, e.g. 256 characters report 257, which is larger than any successful return
        // the caller could see for that buffer.
        if (strFull.size() + 1 > nCapacity)
            return static_cast<unsigned long>(strFull.size() + 1);
        strFull.copy(pszBuffer, strFull.size());
        pszBuffer[strFull.size()] = '\0';
        // On success the length excludes the terminator written at the line before.
        return static_cast<unsigned long>(strFull.size());
    }
    CInstallCheck CheckInstallTarget(const char* pszFolder, int nOptions) override
    {
        // The folder and the option bits are recorded so cases can show the check runs before
        // mkdir and extract, and is skipped when the folder is refused earlier.
        m_calls.push_back(std::string("check ") + pszFolder + " " + std::to_string(nOptions));
        CInstallCheck check;
        check.m_nResult = m_nCheckResult;
        // Only a file that cannot be replaced carries a message; a no-room result has none, and
        // the driver then shows the ErrInstallDir text, which INSTALL_DIR_ERROR expects.
        if (m_nCheckResult == INSTALL_CHECK_CANNOT_REPLACE)
            check.m_pszMessage = "Could not create file <held>";
        return check;
    }
    int CreateDirectoryPath(const char* pszFolder) override
    {
        m_calls.push_back(std::string("mkdir ") + pszFolder);
        // Zero is the default; cases set 1, after which the expected calls show the error page and
        // no extraction.
        return m_nCreateResult;
    }
    const char* ExtractPayload(const char* pszFolder, int nOptions) override
    {
        m_calls.push_back(std::string("extract ") + pszFolder + " " + std::to_string(nOptions));
        // A null result lets the run go on; any text is the failure the driver shows on the error
        // page and returns as its outcome text.
        return m_pszExtractResult;
    }
    // A fixed count that the log lines report as "Files written: 664", also before a failure.
    int FilesWritten() override { return 664; }
    // The group and the shortcuts the options ask for, each made unless named in m_notMade.
    CProgramGroupResult CreateProgramGroup(const char* pszFolder, int nOptions) override
    {
        // m_pszGroupResult is reported as the error independent of which folder or shortcuts were
        // made, so a case can fail the group step with everything made, or make nothing without an
        // error.
        m_calls.push_back(std::string("group ") + pszFolder + " " + std::to_string(nOptions));
        CProgramGroupResult result;
        result.m_pszError = m_pszGroupResult;
        result.m_strGroupDir = GROUP_FOLDER;
        // The group folder counts as made unless GROUP_FOLDER itself is named in m_notMade; its
        // reason text appears only then.
        result.m_bGroupMade = m_notMade.count(GROUP_FOLDER) == 0;
        if (!result.m_bGroupMade)
            result.m_strGroupReason = "error 0x00000005";
        // Records are appended in call order into the result captured by reference, which fixes
        // the order of the log's shortcut lines.
        auto shortcut = [&](const std::string& strLink, bool bDesktop)
        {
            CShortcutRecord record;
            record.m_strLink = strLink;
            record.m_bDesktop = bDesktop;
            record.m_bMade = m_notMade.count(strLink) == 0;
            if (!record.m_bMade)
                record.m_strReason = "error 0x80070005";
            result.m_shortcuts.push_back(record);
        };
        // Bit 4 (manual) gives the group's manual shortcut and the desktop one, in that order; bit
        // 1 (examples) the examples shortcut. With 7 that is three records; with 2 or 8 none.
        if (nOptions & 4)
        {
            shortcut(std::string(GROUP_FOLDER) + "\\KTR7400 LabView Driver Manual.lnk", false);
            shortcut(DESKTOP_LINK, true);
        }
        if (nOptions & 1)
            shortcut(std::string(GROUP_FOLDER) + "\\LabView Application Examples.lnk", false);
        return result;
    }
    std::string GetAcrobatSetupPath() override
    {
        // Recorded so cases show the driver asks for the Acrobat path only when bit 8 is set, and
        // before the check.
        m_calls.push_back("acrobat path");
        return ACROBAT_SETUP;
    }
    const char* OpenProgramGroup(const std::string& strGroupDir) override
    {
        m_calls.push_back("open " + strGroupDir);
        // A wizard run gets null; a silent run gets CSilentPages' answer, a text saying no window
        // opens.
        return m_silent ? m_silent->OpenProgramGroup(strGroupDir) : nullptr;
    }
    void StartAcrobatSetup(const std::string& strSetupPath) override
    {
        // Recorded before the throw, so the ended run's last call is "start ..." and "destroy"
        // never follows.
        m_calls.push_back("start " + strSetupPath);
        // Throwing models a process that ends once the installer starts: the driver's remaining
        // steps are skipped and the test catches CProcessEnded.
        if (m_bInstallerStarts)
            throw CProcessEnded();
    }
    // Expected as the last call of every run that does not end in the installer.
    void DestroyBackdrop() override { m_calls.push_back("destroy"); }
    // Null marks a wizard run; a silent run reports what CSilentPages reports, SILENT_ANSWERER in
    // the test below.
    const char* Answerer() const override { return m_silent ? m_silent->Answerer() : nullptr; }

    // The script. Pages without an answer left answer back.
    std::deque<int> m_messageAnswers;
    // Three OKs in AcceptUpToOptions allow for the agreement being shown again after a back on the
    // options page.
    std::deque<int> m_agreementAnswers;
    std::deque<std::pair<int, int>> m_optionsAnswers;        // answer, option bits
    std::deque<std::pair<int, std::string>> m_folderAnswers; // answer, folder stored
    // Default true, so the registry folder appears on the first folder page as UpToFolder expects.
    bool m_bLabViewFound = true;
    // D:\LV exists by default, so the usual folder answer gets the "selected ... confirm" page
    // rather than the "missing ... anyway" one.
    std::set<std::string> m_existing{"D:\\LV"};
    // Relative folders are placed below this, e.g. "RelLV" becomes "C:\\media\\RelLV".
    std::string m_strCurrentFolder = "C:\\media";
    // Set to make FullPathName return zero for every path.
    bool m_bFullPathFails = false;
    // Default lets the check pass; cases switch it to no room or cannot replace.
    InstallCheckResult m_nCheckResult = INSTALL_CHECK_PASSED;
    // Zero means created; any other value makes the driver show the folder error.
    int m_nCreateResult = 0;
    // Null means extraction succeeded.
    const char* m_pszExtractResult = nullptr;
    // Null means the group step reports no error.
    const char* m_pszGroupResult = nullptr;
    // Matched against the group folder and each shortcut's full link path.
    std::set<std::string> m_notMade; // the group folder or shortcuts the shell does not make
    // Off by default, so the start call returns and the run goes on to "destroy".
    bool m_bInstallerStarts = false;
    // A silent run: the pages answer as Setup.exe -silent answers them.
    std::optional<CSilentPages> m_silent;

    // Every call in order; compared whole against a case's expected list, so an extra, missing or
    // reordered call fails the case.
    std::vector<std::string> m_calls;

private:
    // An exhausted queue answers back, so a case scripts only the answers it needs, e.g.
    // CancelOnWelcome gives one BACK and no agreement answer is ever read.
    static int Next(std::deque<int>& answers)
    {
        if (answers.empty())
            return PAGE_BACK;
        int nAnswer = answers.front();
        answers.pop_front();
        return nAnswer;
    }
};

// Short names for the two page answers the scripts use most.
constexpr int OK = PAGE_FORWARD;
constexpr int BACK = PAGE_BACK;

using Calls = std::vector<std::string>;

// The calls of a run up to the folder page, with the registry folder found.
Calls UpToFolder()
{
    // A run that accepts welcome and agreement, answers the options page and finds LabVIEW: the
    // lookup comes after the options page and the folder page opens on the registry folder.
    return {"page Welcome... [welcome text] 10", "agreement [agreement text]", "options", "lookup",
            std::string("folder ") + REGISTRY_FOLDER + " (located)"};
}

// first is taken by value and extended, so expected lists read as a shared prefix plus the rest of
// the run.
Calls operator+(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Two buttons without wizard labels, as the "10" shows.
const std::string WELCOME = "page Welcome... [welcome text] 10";
const std::string AGREEMENT = "agreement [agreement text]";
// The ConfirmDir text with D:\LV in place of %s; shown because D:\LV is in m_existing.
const std::string CONFIRM_LV = "page Attention... [selected:\n<D:\\LV>\nconfirm] 11";
// The completion page shows the SupportContact text with one button.
const std::string COMPLETE = "page Installation Complete... [support contact] 00";
// The DirMissing text: the relative "RelLV" made absolute against C:\media and, not being in
// m_existing, confirmed as missing.
const std::string CONFIRM_RELATIVE = "page Attention... [missing!\n<C:\\media\\RelLV>\nanyway] 11";
// The ErrInstallDir text on a one-button error page, used for no room, folder creation failure and
// refused folders.
const std::string INSTALL_DIR_ERROR = "page Installation Error!!! [install dir error] 00";

// One complete run: a name used as the test's name, a script applied to a fresh host, and the
// calls it must make in order.
struct CRunCase
{
    const char* pszName;
    std::function<void(CScriptedHost&)> script;
    Calls expected;
    int nSilentExitCode = -1; // the exit code a silent run ends with
};

// Welcome and agreement accepted, then the given options answers and a folder page answering
// D:\LV forward, and every message page forward.
void AcceptUpToOptions(CScriptedHost& host, std::vector<std::pair<int, int>> options)
{
    // Five OKs cover welcome, confirmations, completion and error pages; one folder answer stores
    // D:\LV and goes forward.
    host.m_messageAnswers = {OK, OK, OK, OK, OK};
    host.m_agreementAnswers = {OK, OK, OK};
    // Option answers are copied in order, so {{BACK, 0}, {OK, 2}} shows the options page twice.
    host.m_optionsAnswers.assign(options.begin(), options.end());
    host.m_folderAnswers = {{OK, "D:\\LV"}};
}

// A folder of exactly nLength characters: "D:\\" plus nLength - 3 f's; callers pass at least 3.
// 247 is refused before the check, 246 installs.
std::string LongFolder(std::size_t nLength)
{
    return "D:\\" + std::string(nLength - 3, 'f');
}

const std::vector<CRunCase>& RunCases()
{
    // Built once on first call; ValuesIn below and every run draw on the same list.
    static const std::vector<CRunCase> s_cases = {
        {"TypicalRunWithEverythingButAcrobat",
         [](CScriptedHost& host) {
             // Options 7: examples, driver library and manual, without Acrobat (bit 8).
             AcceptUpToOptions(host, {{OK, 7}});
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "check D:\\LV 7", "mkdir D:\\LV",
                              "extract D:\\LV 7", "group D:\\LV 7", COMPLETE,
                              std::string("open ") + GROUP_FOLDER, "destroy"}},
        {"CancelOnWelcome",
         [](CScriptedHost& host) { host.m_messageAnswers = {BACK}; },
         {WELCOME, "destroy"}},
        {"NoOnFirstAgreement",
         [](CScriptedHost& host)
         {
             // The agreement's no ends the run at once, with no options page.
             host.m_messageAnswers = {OK};
             host.m_agreementAnswers = {BACK};
         },
         {WELCOME, AGREEMENT, "destroy"}},
        {"NoOnLaterAgreement",
         [](CScriptedHost& host)
         {
             host.m_messageAnswers = {OK};
             // The second agreement is reached by the options page's back answer, and its no ends
             // the run.
             host.m_agreementAnswers = {OK, BACK};
             host.m_optionsAnswers = {{BACK, 0}};
         },
         {WELCOME, AGREEMENT, "options", AGREEMENT, "destroy"}},
        {"OptionsBackShowsAgreementAgainThenOptions",
         [](CScriptedHost& host) {
             // Options 2 alone asks for no shortcuts, so the expected calls have no group step and
             // open an empty path.
             AcceptUpToOptions(host, {{BACK, 0}, {OK, 2}});
         },
         Calls{WELCOME, AGREEMENT, "options", AGREEMENT, "options", "lookup",
               std::string("folder ") + REGISTRY_FOLDER + " (located)", "exists D:\\LV", CONFIRM_LV,
               "check D:\\LV 2", "mkdir D:\\LV", "extract D:\\LV 2", COMPLETE, "open ", "destroy"}},
        {"FolderBackRepeatsTheLookup",
         [](CScriptedHost& host)
         {
             // The second options answer, 4, is the one the install uses.
             AcceptUpToOptions(host, {{OK, 7}, {OK, 4}});
             // The page's last OK stored another folder before its back answer.
             host.m_folderAnswers = {{BACK, "E:\\Elsewhere"}, {OK, "D:\\LV"}};
         },
         UpToFolder() + Calls{"options", "lookup",
                              std::string("folder ") + REGISTRY_FOLDER + " (located)",
                              "exists D:\\LV", CONFIRM_LV, "check D:\\LV 4", "mkdir D:\\LV",
                              "extract D:\\LV 4", "group D:\\LV 4", COMPLETE,
                              std::string("open ") + GROUP_FOLDER, "destroy"}},
        {"ConfirmBackKeepsTheChosenFolder",
         [](CScriptedHost& host)
         {
             // Options 1: examples alone, still a group with its examples shortcut.
             AcceptUpToOptions(host, {{OK, 1}});
             // The second message answer is the confirmation's back, which returns to the folder
             // page now showing the chosen D:\LV.
             host.m_messageAnswers = {OK, BACK, OK, OK};
             host.m_folderAnswers = {{OK, "D:\\LV"}, {OK, "D:\\LV"}};
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "folder D:\\LV (located)",
                              "exists D:\\LV", CONFIRM_LV, "check D:\\LV 1", "mkdir D:\\LV",
                              "extract D:\\LV 1", "group D:\\LV 1", COMPLETE,
                              std::string("open ") + GROUP_FOLDER, "destroy"}},
        {"NoLabViewStartsAtDriveCAndMissingFolderIsConfirmedAnyway",
         [](CScriptedHost& host)
         {
             // Options 2, so no group is made.
             AcceptUpToOptions(host, {{OK, 2}});
             host.m_bLabViewFound = false;
             // The percent sign appears unchanged in the page, so the folder is placed into the
             // text without being read as a format itself.
             host.m_folderAnswers = {{OK, "D:\\New 50%"}};
         },
         {WELCOME, AGREEMENT, "options", "lookup", "folder C:\\ (not found)", "exists D:\\New 50%",
          "page Attention... [missing!\n<D:\\New 50%>\nanyway] 11", "check D:\\New 50% 2",
          "mkdir D:\\New 50%", "extract D:\\New 50% 2", COMPLETE, "open ", "destroy"}},
        {"AcrobatAloneGoesStraightToInstall",
         [](CScriptedHost& host) {
             // Acrobat alone shows no folder page: after the lookup the run goes to the Acrobat
             // steps.
             AcceptUpToOptions(host, {{OK, 8}});
         },
         {WELCOME, AGREEMENT, "options", "lookup", "acrobat path", "open ",
          std::string("start ") + ACROBAT_SETUP, "destroy"}},
        {"AcrobatInstallerStartedEndsTheRunAtOnce",
         [](CScriptedHost& host)
         {
             // Options 15 is every bit, Acrobat included, and the installer then ends the process.
             AcceptUpToOptions(host, {{OK, 15}});
             // With the throw, the expected calls end at "start" without "destroy".
             host.m_bInstallerStarts = true;
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "acrobat path", "check D:\\LV 15",
                              "mkdir D:\\LV", "extract D:\\LV 15", "group D:\\LV 15", COMPLETE,
                              std::string("open ") + GROUP_FOLDER,
                              std::string("start ") + ACROBAT_SETUP}},
        {"DriversAndAcrobatMakeNoGroupAndOpenAnEmptyPath",
         [](CScriptedHost& host) {
             // Options 10 is driver library plus Acrobat: no group step, an empty path to open,
             // then the installer.
             AcceptUpToOptions(host, {{OK, 10}});
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "acrobat path", "check D:\\LV 10",
                              "mkdir D:\\LV", "extract D:\\LV 10", COMPLETE, "open ",
                              std::string("start ") + ACROBAT_SETUP, "destroy"}},
        {"FolderCreationFailsWithAcrobatChosen",
         [](CScriptedHost& host)
         {
             // Acrobat's path is asked before the check, yet a failed folder creation ends the run
             // before the installer is started.
             AcceptUpToOptions(host, {{OK, 15}});
             // Any nonzero creation result leads to the folder error page.
             host.m_nCreateResult = 1;
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "acrobat path", "check D:\\LV 15",
                              "mkdir D:\\LV", INSTALL_DIR_ERROR, "destroy"}},
        {"NoRoomCreatesNothingAndShowsTheFolderText",
         [](CScriptedHost& host)
         {
             // No room: neither mkdir nor extraction is called.
             AcceptUpToOptions(host, {{OK, 15}});
             // This result carries no message, so the folder error text is shown.
             host.m_nCheckResult = INSTALL_CHECK_NO_ROOM;
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "acrobat path", "check D:\\LV 15",
                              INSTALL_DIR_ERROR, "destroy"}},
        {"HeldFileCreatesNothingAndNamesTheFile",
         [](CScriptedHost& host)
         {
             AcceptUpToOptions(host, {{OK, 7}});
             // The check's message names the held file on the error page.
             host.m_nCheckResult = INSTALL_CHECK_CANNOT_REPLACE;
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "check D:\\LV 7",
                              "page Installation Error!!! [Could not create file <held>] 00",
                              "destroy"}},
        {"ExtractionFailureShowsItsText",
         [](CScriptedHost& host)
         {
             AcceptUpToOptions(host, {{OK, 7}});
             // The extraction's text is shown as the error page's text.
             host.m_pszExtractResult = "Decompression error";
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "check D:\\LV 7", "mkdir D:\\LV",
                              "extract D:\\LV 7",
                              "page Installation Error!!! [Decompression error] 00", "destroy"}},
        {"GroupFailureShowsNoCompletionPage",
         [](CScriptedHost& host)
         {
             // Options 13 is examples, manual and Acrobat; after the group error neither the
             // completion page, the open nor the installer follows.
             AcceptUpToOptions(host, {{OK, 13}});
             // An error text from the group step fails the run even though the group and its
             // shortcuts are reported as made.
             host.m_pszGroupResult = "Error creating startup group";
             host.m_messageAnswers = {OK, OK, BACK}; // the error page's answer does not matter
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "acrobat path", "check D:\\LV 13",
                              "mkdir D:\\LV", "extract D:\\LV 13", "group D:\\LV 13",
                              "page Installation Error!!! [Error creating startup group] 00",
                              "destroy"}},
        {"FolderTooLongForTheExamplesBufferCreatesNothing",
         [](CScriptedHost& host)
         {
             // 247 characters is refused after confirmation and before the check; LongFolder(246)
             // below installs.
             AcceptUpToOptions(host, {{OK, 7}});
             host.m_folderAnswers = {{OK, LongFolder(247)}};
             // Added so the confirm text, not the missing text, is shown for it.
             host.m_existing.insert(LongFolder(247));
         },
         UpToFolder() +
             Calls{"exists " + LongFolder(247),
                   "page Attention... [selected:\n<" + LongFolder(247) + ">\nconfirm] 11",
                   INSTALL_DIR_ERROR, "destroy"}},
        {"FolderOfTheLongestLengthInstalls",
         [](CScriptedHost& host)
         {
             // One character shorter than the refused case, and not in m_existing, so it gets the
             // missing page and installs.
             AcceptUpToOptions(host, {{OK, 2}});
             // Options 2 keeps the group step out of the expected calls.
             host.m_folderAnswers = {{OK, LongFolder(246)}};
         },
         UpToFolder() + Calls{"exists " + LongFolder(246),
                              "page Attention... [missing!\n<" + LongFolder(246) + ">\nanyway] 11",
                              "check " + LongFolder(246) + " 2", "mkdir " + LongFolder(246),
                              "extract " + LongFolder(246) + " 2", COMPLETE, "open ", "destroy"}},
        {"RelativeFolderIsMadeAbsoluteBeforeItIsConfirmed",
         [](CScriptedHost& host)
         {
             // The first confirmation answers back; the folder page then shows the absolute form
             // the driver made.
             AcceptUpToOptions(host, {{OK, 7}});
             host.m_messageAnswers = {OK, BACK, OK, OK};
             // The second folder answer stores the absolute path, matching what the second
             // confirmation shows.
             host.m_folderAnswers = {{OK, "RelLV"}, {OK, "C:\\media\\RelLV"}};
         },
         UpToFolder() + Calls{"exists C:\\media\\RelLV", CONFIRM_RELATIVE,
                              "folder C:\\media\\RelLV (located)", "exists C:\\media\\RelLV",
                              CONFIRM_RELATIVE, "check C:\\media\\RelLV 7",
                              "mkdir C:\\media\\RelLV", "extract C:\\media\\RelLV 7",
                              "group C:\\media\\RelLV 7", COMPLETE,
                              std::string("open ") + GROUP_FOLDER, "destroy"}},
        {"DriveRootStaysTheRoot",
         [](CScriptedHost& host)
         {
             // Options 2; the drive alone is confirmed and created as given.
             AcceptUpToOptions(host, {{OK, 2}});
             // The expected calls keep "E:" unchanged through exists, check, mkdir and extract.
             host.m_folderAnswers = {{OK, "E:"}};
         },
         UpToFolder() + Calls{"exists E:", "page Attention... [missing!\n<E:>\nanyway] 11",
                              "check E: 2", "mkdir E:", "extract E: 2", COMPLETE, "open ",
                              "destroy"}},
        {"FolderWithoutAFullFormCreatesNothing",
         [](CScriptedHost& host)
         {
             // With no full form, the folder is refused before PathExists is asked, and no Acrobat
             // path is read.
             AcceptUpToOptions(host, {{OK, 15}});
             // FullPathName then returns zero for every folder.
             host.m_bFullPathFails = true;
         },
         UpToFolder() + Calls{INSTALL_DIR_ERROR, "destroy"}},
        {"FolderWhoseFullFormIsTooLongCreatesNothing",
         [](CScriptedHost& host)
         {
             // Options 7; the relative answer is made absolute against C:\media before any other
             // step.
             AcceptUpToOptions(host, {{OK, 7}});
             // "C:\media\" and 247 characters: 256, one more than a path buffer holds.
             host.m_folderAnswers = {{OK, std::string(247, 'r')}};
         },
         UpToFolder() + Calls{INSTALL_DIR_ERROR, "destroy"}},
        {"PagesThatCannotBeShownCountAsForward",
         [](CScriptedHost& host)
         {
             // -1 for every page and 0 for the folder page: the driver treats both as forward and
             // installs.
             host.m_messageAnswers = {-1, -1, -1};
             host.m_agreementAnswers = {-1};
             // Options 2, so the run ends without a group step.
             host.m_optionsAnswers = {{-1, 2}};
             host.m_folderAnswers = {{0, "D:\\LV"}};
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "check D:\\LV 2", "mkdir D:\\LV",
                              "extract D:\\LV 2", COMPLETE, "open ", "destroy"}},
        // Silent runs: every page answers at once, with the defaults and without Acrobat.
        {"SilentIntoTheRegisteredFolder",
         [](CScriptedHost& host)
         {
             // A silent run without -folder: the options are 7 as the expected calls show.
             host.Silent(nullptr);
             // The registry folder now exists, so silent pages take it; the two exists calls come
             // from the silent folder answer and from the driver.
             host.m_existing.insert(REGISTRY_FOLDER);
         },
         UpToFolder() + Calls{std::string("exists ") + REGISTRY_FOLDER,
                              std::string("exists ") + REGISTRY_FOLDER,
                              std::string("page Attention... [selected:\n<") + REGISTRY_FOLDER +
                                  ">\nconfirm] 11",
                              std::string("check ") + REGISTRY_FOLDER + " 7",
                              std::string("mkdir ") + REGISTRY_FOLDER,
                              std::string("extract ") + REGISTRY_FOLDER + " 7",
                              std::string("group ") + REGISTRY_FOLDER + " 7", COMPLETE,
                              std::string("open ") + GROUP_FOLDER, "destroy"},
         EXIT_INSTALLED},
        {"SilentWithoutLabViewAndWithoutAFolderInstallsNothing",
         [](CScriptedHost& host)
         {
             // No -folder and no LabVIEW: the folder page ends the run, so nothing is checked or
             // created.
             host.Silent(nullptr);
             host.m_bLabViewFound = false;
         },
         {WELCOME, AGREEMENT, "options", "lookup", "folder C:\\ (not found)", "destroy"},
         EXIT_NOWHERE},
        {"SilentRefusesARegisteredFolderThatDoesNotExist",
         [](CScriptedHost& host) { host.Silent(nullptr); },
         UpToFolder() + Calls{std::string("exists ") + REGISTRY_FOLDER, "destroy"}, EXIT_NOWHERE},
        {"SilentFolderOptionIsCreatedWhenMissingWithoutLabView",
         [](CScriptedHost& host)
         {
             // The trailing separator is dropped before the folder is used, and the missing folder
             // is created.
             host.Silent("E:\\Lab Station\\LabVIEW\\");
             host.m_bLabViewFound = false;
         },
         {WELCOME, AGREEMENT, "options", "lookup", "folder C:\\ (not found)",
          "exists E:\\Lab Station\\LabVIEW",
          "page Attention... [missing!\n<E:\\Lab Station\\LabVIEW>\nanyway] 11",
          "check E:\\Lab Station\\LabVIEW 7", "mkdir E:\\Lab Station\\LabVIEW",
          "extract E:\\Lab Station\\LabVIEW 7", "group E:\\Lab Station\\LabVIEW 7", COMPLETE,
          std::string("open ") + GROUP_FOLDER, "destroy"},
         EXIT_INSTALLED},
        {"SilentRelativeFolderIsMadeAbsolute", [](CScriptedHost& host) { host.Silent("RelLV"); },
         UpToFolder() + Calls{"exists C:\\media\\RelLV", CONFIRM_RELATIVE,
                              "check C:\\media\\RelLV 7", "mkdir C:\\media\\RelLV",
                              "extract C:\\media\\RelLV 7", "group C:\\media\\RelLV 7", COMPLETE,
                              std::string("open ") + GROUP_FOLDER, "destroy"},
         EXIT_INSTALLED},
        {"SilentExtractionFailureEndsOnTheErrorPage",
         [](CScriptedHost& host)
         {
             // An extraction failure in a silent run ends with the failure exit code.
             host.Silent("D:\\LV");
             // The text names the file that could not be written, and is shown on the error page.
             host.m_pszExtractResult = "Could not write to file <D:\\LV\\x.vi>";
         },
         UpToFolder() +
             Calls{"exists D:\\LV", CONFIRM_LV, "check D:\\LV 7", "mkdir D:\\LV",
                   "extract D:\\LV 7",
                   "page Installation Error!!! [Could not write to file <D:\\LV\\x.vi>] 00",
                   "destroy"},
         EXIT_FAILED},
        {"SilentFolderCreationFailure",
         [](CScriptedHost& host)
         {
             // A failed creation ends the silent run as a failure, not as nowhere to install.
             host.Silent("D:\\LV");
             host.m_nCreateResult = 1;
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "check D:\\LV 7", "mkdir D:\\LV",
                              INSTALL_DIR_ERROR, "destroy"},
         EXIT_FAILED},
        {"SilentGroupFailureIsAFailure",
         [](CScriptedHost& host)
         {
             // A group error fails a silent run as it fails a wizard run.
             host.Silent("D:\\LV");
             host.m_pszGroupResult = "Error creating startup group";
         },
         UpToFolder() + Calls{"exists D:\\LV", CONFIRM_LV, "check D:\\LV 7", "mkdir D:\\LV",
                              "extract D:\\LV 7", "group D:\\LV 7",
                              "page Installation Error!!! [Error creating startup group] 00",
                              "destroy"},
         EXIT_FAILED},
        {"SilentFolderTooLongIsAFailure",
         [](CScriptedHost& host) { host.Silent(LongFolder(247).c_str()); },
         UpToFolder() + Calls{"exists " + LongFolder(247),
                              "page Attention... [missing!\n<" + LongFolder(247) + ">\nanyway] 11",
                              INSTALL_DIR_ERROR, "destroy"},
         EXIT_FAILED},
    };
    // Returned by reference to the function-local static list.
    return s_cases;
}

// gtest finds this overload beside CRunCase and prints a failing parameter by its name.
void PrintTo(const CRunCase& runCase, std::ostream* pStream)
{
    *pStream << runCase.pszName;
}

// Empty fixture; each run case arrives through GetParam.
class WizardRun : public testing::TestWithParam<CRunCase>
{
};

TEST_P(WizardRun, MakesTheExpectedCallsInOrder)
{
    // The same state reaches both the host and the driver, as in the application.
    CInstallState state;
    CScriptedHost host(state);
    // The script is applied before the driver exists, so the answers are in place before the first
    // page.
    GetParam().script(host);
    CWizardDriver driver(host.Host(), state);
    CWizardResult result;
    // A started installer throws out of Run; the calls up to then are still compared, and result
    // stays default-constructed.
    try
    {
        result = driver.Run();
    }
    catch (const CProcessEnded&)
    {
    }
    EXPECT_EQ(host.m_calls, GetParam().expected);
    // Only silent runs are checked for an exit code, so the -1 of wizard cases is never compared.
    if (host.m_silent)
        EXPECT_EQ(SilentExitCode(result), GetParam().nSilentExitCode);
}

// Keeps each log line in memory in the order written.
class CMemoryLog : public CSetupLog
{
public:
    void WriteLine(const std::string& strLine) override { m_lines.push_back(strLine); }
    std::vector<std::string> m_lines;
};

// Every path makes the same calls, with the same results, through the logging host.
TEST_P(WizardRun, MakesTheSameCallsWhenLogged)
{
    CInstallState state;
    CScriptedHost host(state);
    GetParam().script(host);
    CMemoryLog log;
    // The logging host wraps the scripted host's faces, so every call passes through the logger
    // before reaching the script.
    CLoggingHost logged(host.Host(), log);
    CWizardDriver driver(logged.Host(), state);
    CWizardResult result;
    try
    {
        result = driver.Run();
    }
    catch (const CProcessEnded&)
    {
    }
    // The same expected calls as the unlogged run, so logging adds, drops and reorders nothing.
    EXPECT_EQ(host.m_calls, GetParam().expected);
    // Every path writes at least one line.
    EXPECT_FALSE(log.m_lines.empty());
    if (host.m_silent)
        EXPECT_EQ(SilentExitCode(result), GetParam().nSilentExitCode);
}

// Each case becomes its own test named by pszName; gtest requires these names to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllPaths, WizardRun, testing::ValuesIn(RunCases()),
                         [](const testing::TestParamInfo<CRunCase>& info)
                         { return std::string(info.param.pszName); });

// A script and the exact log lines its run must write.
struct CLogCase
{
    const char* pszName;
    std::function<void(CScriptedHost&)> script;
    std::vector<std::string> expected;
};

TEST(LoggingHost, RecordsEachStepAndItsResult)
{
    // A std::string, so the expected lines can be built with +.
    const std::string strRegistry = REGISTRY_FOLDER;
    const CLogCase cases[] = {
        {"typical wizard run",
         [](CScriptedHost& host) {
             // Options 7 and D:\LV: the log names each step and each shortcut in the order the
             // group step made them.
             AcceptUpToOptions(host, {{OK, 7}});
         },
         {"Welcome page: OK", "Agreement: accepted",
          "Options: examples, driver library, manual (7)",
          "LabVIEW found in the registry: " + strRegistry, "Folder chosen: D:\\LV",
          "Exists: D:\\LV", "Confirmation page: Next",
          "Checked before writing: room enough, and every file to be replaced can be replaced now",
          "Folder ready: D:\\LV",
          "Writing files below D:\\LV: examples, driver library, manual (7)", "Files written: 664",
          std::string("Program group: ") + GROUP_FOLDER,
          std::string("Shortcut: ") + GROUP_FOLDER + "\\KTR7400 LabView Driver Manual.lnk",
          "Shortcut on the desktop: KTR7400 LabView Driver Manual.lnk",
          std::string("Shortcut: ") + GROUP_FOLDER + "\\LabView Application Examples.lnk",
          "Completion page: the installation is complete",
          std::string("Shell asked to open the program group: ") + GROUP_FOLDER, "End of the run"}},
        {"wizard cancelled and then the Acrobat hand-over that does not start",
         [](CScriptedHost& host) {
             // Back on the options page is logged, then the agreement again; with bit 8 alone the
             // installer is named and, since the scripted start returns, reported as not started.
             AcceptUpToOptions(host, {{BACK, 0}, {OK, 8}});
         },
         {"Welcome page: OK", "Agreement: accepted", "Options page: Back", "Agreement: accepted",
          "Options: Acrobat Reader installer (8)", "LabVIEW found in the registry: " + strRegistry,
          "Shell asked to open the program group: ",
          std::string("Starting the Acrobat Reader installer: ") + ACROBAT_SETUP,
          "The Acrobat Reader installer was not started", "End of the run"}},
        {"silent run without LabVIEW",
         [](CScriptedHost& host)
         {
             // A silent run logs its agreement as accepted on the users' behalf and ends after the
             // folder step finds nowhere to install.
             host.Silent(nullptr);
             host.m_bLabViewFound = false;
         },
         {"Welcome page: OK", "Agreement: accepted on behalf of the users by the silent install",
          "Options: examples, driver library, manual (7)", "LabVIEW not found in the registry",
          "Folder: nowhere to install (no LabVIEW folder registered that exists, no -folder)",
          "End of the run"}},
        {"silent run failing in the extraction",
         [](CScriptedHost& host)
         {
             // The failure line reports the files written before it, then the error page.
             host.Silent("D:\\LV");
             host.m_pszExtractResult = "Could not write to file <D:\\LV\\a.vi>";
         },
         {"Welcome page: OK", "Agreement: accepted on behalf of the users by the silent install",
          "Options: examples, driver library, manual (7)",
          "LabVIEW found in the registry: " + strRegistry, "Folder chosen: D:\\LV",
          "Exists: D:\\LV", "Confirmation page: Next",
          "Checked before writing: room enough, and every file to be replaced can be replaced now",
          "Folder ready: D:\\LV",
          "Writing files below D:\\LV: examples, driver library, manual (7)",
          "Files written before the failure: 664; failure: Could not write to file "
          "<D:\\LV\\a.vi>",
          "Error page: Could not write to file <D:\\LV\\a.vi>", "End of the run"}},
        {"silent run refused by the check before writing",
         [](CScriptedHost& host)
         {
             // The check's message appears in the log and on the error page, with nothing written.
             host.Silent("D:\\LV");
             host.m_nCheckResult = INSTALL_CHECK_CANNOT_REPLACE;
         },
         {"Welcome page: OK", "Agreement: accepted on behalf of the users by the silent install",
          "Options: examples, driver library, manual (7)",
          "LabVIEW found in the registry: " + strRegistry, "Folder chosen: D:\\LV",
          "Exists: D:\\LV", "Confirmation page: Next",
          "Nothing written: a file cannot be replaced now: Could not create file <held>",
          "Error page: Could not create file <held>", "End of the run"}},
        {"no room for the files",
         [](CScriptedHost& host)
         {
             // No room is logged with the folder's drive, and the error page shows the
             // ErrInstallDir text.
             AcceptUpToOptions(host, {{OK, 2}});
             host.m_nCheckResult = INSTALL_CHECK_NO_ROOM;
         },
         {"Welcome page: OK", "Agreement: accepted", "Options: driver library (2)",
          "LabVIEW found in the registry: " + strRegistry, "Folder chosen: D:\\LV",
          "Exists: D:\\LV", "Confirmation page: Next",
          "Nothing written: no room for the files on the drive of D:\\LV",
          "Error page: install dir error", "End of the run"}},
        {"folder that cannot be created",
         [](CScriptedHost& host)
         {
             AcceptUpToOptions(host, {{OK, 2}});
             host.m_nCreateResult = 1;
             // Set to show the group step is never reached after the creation failure: no line
             // mentions it.
             host.m_pszGroupResult = "never asked";
         },
         {"Welcome page: OK", "Agreement: accepted", "Options: driver library (2)",
          "LabVIEW found in the registry: " + strRegistry, "Folder chosen: D:\\LV",
          "Exists: D:\\LV", "Confirmation page: Next",
          "Checked before writing: room enough, and every file to be replaced can be replaced now",
          "Folder could not be created: D:\\LV", "Error page: install dir error",
          "End of the run"}},
    };
    for (const CLogCase& c : cases)
    {
        CInstallState state;
        CScriptedHost host(state);
        c.script(host);
        CMemoryLog log;
        CLoggingHost logged(host.Host(), log);
        // The driver's result is not needed here, only the lines it caused.
        CWizardDriver(logged.Host(), state).Run();
        EXPECT_EQ(log.m_lines, c.expected) << c.pszName;
    }
}

// The record states what the shell returned: a group folder or shortcut not made is named with
// its reason, while the wizard's pages go on as they always have.
TEST(LoggingHost, RecordsWhatTheShellDidNotMake)
{
    // Shortcut paths below are built the way CreateProgramGroup builds them, so they match
    // m_notMade entries.
    const std::string strGroup = GROUP_FOLDER;
    const std::string strManual = strGroup + "\\KTR7400 LabView Driver Manual.lnk";
    const std::string strExamples = strGroup + "\\LabView Application Examples.lnk";
    const struct
    {
        const char* pszName;
        // Matched in CreateProgramGroup against the group folder and each link path.
        std::set<std::string> notMade;
        std::vector<std::string> expected; // the lines of the group step
    } cases[] = {
        {"desktop shortcut",
         {DESKTOP_LINK},
         {"Program group: " + strGroup, "Shortcut: " + strManual,
          std::string("Shortcut not made: ") + DESKTOP_LINK + ": error 0x80070005",
          "Shortcut: " + strExamples}},
        {"group folder and its shortcuts",
         {GROUP_FOLDER, strManual, strExamples},
         {"Program group not made: " + strGroup + ": error 0x00000005",
          "Shortcut not made: " + strManual + ": error 0x80070005",
          "Shortcut on the desktop: KTR7400 LabView Driver Manual.lnk",
          "Shortcut not made: " + strExamples + ": error 0x80070005"}},
    };
    for (const auto& c : cases)
    {
        CInstallState state;
        CScriptedHost host(state);
        // Options 7 asks for the group and all three shortcuts.
        AcceptUpToOptions(host, {{OK, 7}});
        host.m_notMade = c.notMade;
        CMemoryLog log;
        CLoggingHost logged(host.Host(), log);
        const CWizardResult result = CWizardDriver(logged.Host(), state).Run();
        // The group step's lines are found by their first line, then compared as one consecutive
        // run.
        const auto first = std::find(log.m_lines.begin(), log.m_lines.end(), c.expected.front());
        // ASSERT leaves the whole test function, so later cases do not run after a missing first
        // line.
        ASSERT_NE(first, log.m_lines.end()) << c.pszName;
        EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(c.expected.size())),
                  c.expected)
            << c.pszName;
        // The completion page and the closing steps as always.
        EXPECT_EQ(first[static_cast<long>(c.expected.size())],
                  "Completion page: the installation is complete")
            << c.pszName;
        // A folder or shortcut not made is a failure outcome even though the completion page was
        // shown.
        EXPECT_EQ(result.m_nOutcome, WizardOutcome::Failed) << c.pszName;
        EXPECT_EQ(SilentExitCode(result), EXIT_FAILED) << c.pszName;
    }
}

// The driver answers how the run ended; a silent run's exit code is read from that alone.
TEST(WizardDriver, ReturnsItsOutcome)
{
    const struct
    {
        const char* pszName;
        std::function<void(CScriptedHost&)> script;
        // The outcome Run returns.
        WizardOutcome nOutcome;
        // The outcome's text: empty on success, cancel and nowhere; otherwise the failure shown or
        // logged.
        std::string strText;
        // What SilentExitCode reads from that result, whether the run was silent or not.
        int nExitCode;
    } cases[] = {
        {"everything made",
         [](CScriptedHost& host) {
             AcceptUpToOptions(host, {{OK, 7}});
         },
         WizardOutcome::Installed, "", EXIT_INSTALLED},
        {"drivers alone, no group asked for",
         [](CScriptedHost& host) {
             // Drivers alone need no group, and succeed with no group made.
             AcceptUpToOptions(host, {{OK, 2}});
         },
         WizardOutcome::Installed, "", EXIT_INSTALLED},
        {"cancel on the welcome page", [](CScriptedHost& host) { host.m_messageAnswers = {BACK}; },
         WizardOutcome::Cancelled, "", EXIT_FAILED},
        {"no on the agreement",
         [](CScriptedHost& host)
         {
             host.m_messageAnswers = {OK};
             host.m_agreementAnswers = {BACK};
         },
         WizardOutcome::Cancelled, "", EXIT_FAILED},
        {"extraction fails",
         [](CScriptedHost& host)
         {
             AcceptUpToOptions(host, {{OK, 7}});
             host.m_pszExtractResult = "Decompression error";
         },
         WizardOutcome::Failed, "Decompression error", EXIT_FAILED},
        {"no room",
         [](CScriptedHost& host)
         {
             AcceptUpToOptions(host, {{OK, 7}});
             // No room carries no message, so the ErrInstallDir text becomes the outcome's text.
             host.m_nCheckResult = INSTALL_CHECK_NO_ROOM;
         },
         WizardOutcome::Failed, "install dir error", EXIT_FAILED},
        {"no programs folder",
         [](CScriptedHost& host)
         {
             AcceptUpToOptions(host, {{OK, 7}});
             host.m_pszGroupResult = "Error creating startup group";
         },
         WizardOutcome::Failed, "Error creating startup group", EXIT_FAILED},
        {"desktop shortcut not saved",
         [](CScriptedHost& host)
         {
             AcceptUpToOptions(host, {{OK, 7}});
             // The outcome text is the same line the logging host writes for that shortcut.
             host.m_notMade = {DESKTOP_LINK};
         },
         WizardOutcome::Failed,
         std::string("Shortcut not made: ") + DESKTOP_LINK + ": error 0x80070005", EXIT_FAILED},
        {"silent, nowhere to install",
         [](CScriptedHost& host)
         {
             host.Silent(nullptr);
             // Nowhere to install has its own outcome and exit code.
             host.m_bLabViewFound = false;
         },
         WizardOutcome::Nowhere, "", EXIT_NOWHERE},
        // The lookup's answer decides, not the prompt's text: a registered folder that exists
        // is taken even when the page's prompt was changed.
        {"silent, registered folder",
         [](CScriptedHost& host)
         {
             host.Silent(nullptr);
             // With the registry folder present, a silent run installs into it.
             host.m_existing.insert(REGISTRY_FOLDER);
         },
         WizardOutcome::Installed, "", EXIT_INSTALLED},
    };
    for (const auto& c : cases)
    {
        CInstallState state;
        CScriptedHost host(state);
        c.script(host);
        const CWizardResult result = CWizardDriver(host.Host(), state).Run();
        EXPECT_EQ(result.m_nOutcome, c.nOutcome) << c.pszName;
        EXPECT_EQ(result.m_strText, c.strText) << c.pszName;
        EXPECT_EQ(SilentExitCode(result), c.nExitCode) << c.pszName;
    }
    // A failure is described with its text after "failed: ".
    EXPECT_EQ(DescribeOutcome({WizardOutcome::Failed, "Decompression error"}),
              "failed: Decompression error");
    // Nowhere to install needs no text.
    EXPECT_EQ(DescribeOutcome({WizardOutcome::Nowhere, ""}), "nowhere to install");
}

TEST(SilentPages, FolderAnswerFollowsTheLookupNotThePrompt)
{
    CInstallState state;
    CScriptedHost host(state);
    host.m_existing.insert("C:\\");
    // CSilentPages used alone with no -folder, and the scripted host for its system calls.
    CSilentPages pages(nullptr, host);
    CFolderPageData page;
    // The lookup found nothing: the root of drive C exists, but is no place to install unasked,
    // whatever the prompt says.
    ApplyLabViewLookup(false, "", page);
    // The prompt is set against the lookup's answer to show it is not read.
    page.m_strPrompt = LABVIEW_PROMPT_LOCATED;
    EXPECT_EQ(pages.ShowFolderPage(page), PAGE_END_RUN);
    // Found, and there: taken, with the separator the page's OK removes.
    host.m_existing.insert("D:\\LV");
    // The lookup's folder carries a trailing separator.
    ApplyLabViewLookup(true, "D:\\LV\\", page);
    page.m_strPrompt = LABVIEW_PROMPT_NOT_FOUND;
    EXPECT_EQ(pages.ShowFolderPage(page), PAGE_FORWARD);
    // The separator is removed as the page's OK would.
    EXPECT_EQ(page.m_strFolder, "D:\\LV");
    // The silent pages answer the request to open a group with a text instead of opening it.
    EXPECT_STREQ(pages.OpenProgramGroup("G"), "a silent run opens no window");
    EXPECT_STREQ(pages.Answerer(), SILENT_ANSWERER);
}

TEST(LoggingHost, DescribesTheOptionBits)
{
    // Zero bits reads "none" with the value after it.
    EXPECT_EQ(DescribeOptions(0), "none (0)");
    // Names follow the bits in order: 1 examples, 2 driver library, 4 manual, 8 Acrobat Reader
    // installer; 5 is 1 and 4.
    EXPECT_EQ(DescribeOptions(5), "examples, manual (5)");
    EXPECT_EQ(DescribeOptions(15),
              "examples, driver library, manual, Acrobat Reader installer (15)");
}

TEST(WizardDriver, TypicalRunFillsTheInstallState)
{
    CInstallState state;
    CScriptedHost host(state);
    // Every option bit, but the scripted installer start returns, so Run comes back and the state
    // can be read.
    AcceptUpToOptions(host, {{OK, 15}});
    CWizardDriver driver(host.Host(), state);
    driver.Run();

    EXPECT_EQ(state.m_nOptions, 15);
    // The documentation and examples folders are formed below the chosen D:\LV.
    EXPECT_STREQ(state.m_szDocDir, "D:\\LV\\instr.lib\\LH7400\\Documentation");
    EXPECT_STREQ(state.m_szExamplesDir, "D:\\LV\\examples");
    EXPECT_EQ(state.m_strManualPath,
              "D:\\LV\\instr.lib\\LH7400\\Documentation\\KTR 7400 LabView Driver Manual.pdf");
    EXPECT_EQ(state.m_strExamplesPath, "D:\\LV\\examples\\LH7400");
    // The Acrobat path is kept even though the installer's start is scripted.
    EXPECT_EQ(state.m_strAcrobatSetup, ACROBAT_SETUP);
    // The group folder the group step returned is kept in the state.
    EXPECT_EQ(state.m_strGroupDir, GROUP_FOLDER);
}

TEST(WizardDriver, AcrobatAloneLeavesThePathsUnformed)
{
    CInstallState state;
    CScriptedHost host(state);
    // Acrobat alone: no folder is chosen, so nothing below one is formed.
    AcceptUpToOptions(host, {{OK, 8}});
    CWizardDriver driver(host.Host(), state);
    driver.Run();

    EXPECT_EQ(state.m_nOptions, 8);
    // The character buffers stay empty strings when no folder is chosen.
    EXPECT_STREQ(state.m_szDocDir, "");
    EXPECT_STREQ(state.m_szExamplesDir, "");
    EXPECT_EQ(state.m_strManualPath, "");
    EXPECT_EQ(state.m_strGroupDir, "");
    // Only the Acrobat path is filled.
    EXPECT_EQ(state.m_strAcrobatSetup, ACROBAT_SETUP);
}

TEST(WizardDriver, EachStateLeadsWhereTheAnswerSays)
{
    struct CStepCase
    {
        // The state handed to Step.
        WizardState nFrom;
        // Given to every page, so whichever page the state shows gets it.
        int nAnswer;
        // Also written into the state, since the Gate step chooses its way by these bits.
        int nOptions;
        // The state Step must return.
        WizardState nTo;
    };
    // Gate goes to the folder page whenever a folder-bearing bit is set, even 1 alone; with 8
    // alone it goes straight to Install. Confirm's back returns to Gate, which then leads to
    // Folder again.
    const CStepCase cases[] = {
        {WizardState::Welcome, OK, 7, WizardState::Agreement},
        {WizardState::Welcome, BACK, 7, WizardState::Finish},
        {WizardState::Agreement, OK, 7, WizardState::Options},
        {WizardState::Agreement, BACK, 7, WizardState::Finish},
        {WizardState::Options, OK, 7, WizardState::Locate},
        {WizardState::Options, BACK, 7, WizardState::Agreement},
        {WizardState::Locate, OK, 7, WizardState::Gate},
        {WizardState::Gate, OK, 7, WizardState::Folder},
        {WizardState::Gate, OK, 1, WizardState::Folder},
        {WizardState::Gate, OK, 8, WizardState::Install},
        {WizardState::Folder, OK, 7, WizardState::Confirm},
        {WizardState::Folder, BACK, 7, WizardState::Options},
        {WizardState::Folder, PAGE_END_RUN, 7, WizardState::Finish},
        {WizardState::Confirm, OK, 7, WizardState::Install},
        {WizardState::Confirm, BACK, 7, WizardState::Gate},
        {WizardState::Error, OK, 7, WizardState::Finish},
        {WizardState::Error, BACK, 7, WizardState::Finish},
        {WizardState::Closing, OK, 7, WizardState::Finish},
        {WizardState::Finish, OK, 7, WizardState::End},
    };
    for (const CStepCase& c : cases)
    {
        CInstallState state;
        // Set before the host and driver exist, so a Gate step reads the case's bits.
        state.m_nOptions = c.nOptions;
        CScriptedHost host(state);
        // Every page type is scripted with the same answer, so the case need not know which page a
        // state shows.
        host.m_messageAnswers = {c.nAnswer};
        host.m_agreementAnswers = {c.nAnswer};
        host.m_optionsAnswers = {{c.nAnswer, c.nOptions}};
        host.m_folderAnswers = {{c.nAnswer, "D:\\LV"}};
        CWizardDriver driver(host.Host(), state);
        // One step only: Step returns the next state without running the pages that follow.
        EXPECT_EQ(driver.Step(c.nFrom), c.nTo)
            << "from state " << static_cast<int>(c.nFrom) << " answer " << c.nAnswer;
    }
}

} // namespace
