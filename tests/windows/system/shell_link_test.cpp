// Shell links, special folders and the program group against the real shell (run under Wine).
// The group test writes into the all-users Start menu and desktop of the prefix and removes
// what it made afterwards.
#include "InstallPaths.h"
#include "OptionBits.h"
#include "ProgramGroup.h"
#include "ShellOps.h"
#include "Shortcut.h"
#include "TempFolder.h"
#include "Win32TestHelpers.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <string>

namespace
{
// Base fixture for every test here: COM is initialized on the test thread so CreateShortcut and
// ReadLink can create the shell link object. ProgramGroupInPrefix derives from it and must call
// this SetUp first.
class ShellTest : public testing::Test
{
protected:
    void SetUp() override { CoInitialize(nullptr); }
};

// Creates or truncates the file and writes the content in one call. A failed ASSERT returns from
// this helper only, not from the calling test.
void WriteTextFile(const std::string& strPath, const std::string& strContent)
{
    HANDLE hFile = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE) << strPath;
    DWORD nWritten = 0;
    const BOOL bWritten = WriteFile(hFile, strContent.data(), static_cast<DWORD>(strContent.size()),
                                    &nWritten, nullptr);
    // The handle is closed before the check, so a failed write does not leave the file open.
    CloseHandle(hFile);
    // Both the call's result and the full byte count must hold, so a short write counts as a
    // failure.
    ASSERT_TRUE(bWritten && nWritten == strContent.size()) << strPath;
}

// Target and working folder of a link file, read back through the shell link interface.
struct CLinkInfo
{
    bool bLoaded = false;
    std::string strTarget;
    std::string strWorkingDir;
};

// Loads the .lnk through IPersistFile and reads back the stored target and working folder. bLoaded
// stays false when the link object cannot be created, the persist interface is missing or the file
// does not load, so callers assert it before comparing strings.
CLinkInfo ReadLink(const std::string& strLink)
{
    CLinkInfo info;
    IShellLinkA* pShellLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&pShellLink))))
        return info;
    IPersistFile* pPersistFile = nullptr;
    if (SUCCEEDED(
            pShellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pPersistFile))))
    {
        WCHAR wszLink[MAX_PATH];
        // IPersistFile::Load takes a wide path, so the ANSI path is converted with the ANSI code
        // page into a buffer of MAX_PATH wide characters.
        MultiByteToWideChar(CP_ACP, 0, strLink.c_str(), -1, wszLink, MAX_PATH);
        if (SUCCEEDED(pPersistFile->Load(wszLink, STGM_READ)))
        {
            char szText[MAX_PATH] = {};
            // SLGP_RAWPATH returns the target as stored, without expanding environment strings, so
            // it can be compared with the exact path given to CreateShortcut.
            pShellLink->GetPath(szText, MAX_PATH, nullptr, SLGP_RAWPATH);
            info.strTarget = szText;
            // The buffer is cleared so a working folder that cannot be read comes back empty
            // rather than repeating the target.
            szText[0] = '\0';
            pShellLink->GetWorkingDirectory(szText, MAX_PATH);
            info.strWorkingDir = szText;
            info.bLoaded = true;
        }
        // Each interface is released in reverse order of acquisition. The persist interface exists
        // only when QueryInterface succeeded.
        pPersistFile->Release();
    }
    pShellLink->Release();
    return info;
}

// The shell's own path for a CSIDL, with no trailing separator, used as the reference for
// GetShellFolderPath. The zeroed buffer makes a failed call return an empty string.
std::string FolderPath(int nFolder)
{
    char szPath[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, nFolder, nullptr, SHGFP_TYPE_CURRENT, szPath);
    return szPath;
}

// Round-trips the target and the working folder, then checks that a second save at the same path
// replaces both.
TEST_F(ShellTest, ShortcutPointsToItsTargetAndWorkingFolder)
{
    CTempFolder temp;
    const std::string strTarget = temp.Path() + "\\Manual.pdf";
    WriteTextFile(strTarget, "%PDF-1.4");
    const std::string strLink = temp.Path() + "\\Manual.lnk";

    CreateShortcut(strLink.c_str(), strTarget.c_str(), temp.Path().c_str());
    CLinkInfo info = ReadLink(strLink);
    ASSERT_TRUE(info.bLoaded);
    EXPECT_EQ(info.strTarget, strTarget);
    EXPECT_EQ(info.strWorkingDir, temp.Path());

    // Written again at the same place: the file is replaced.
    const std::string strOther = temp.Path() + "\\Other.pdf";
    WriteTextFile(strOther, "%PDF-1.4");
    CreateShortcut(strLink.c_str(), strOther.c_str(), "C:\\");
    info = ReadLink(strLink);
    EXPECT_EQ(info.strTarget, strOther);
    EXPECT_EQ(info.strWorkingDir, "C:\\");
}

TEST_F(ShellTest, LinkPathMustFitMaxPath)
{
    CTempFolder temp;
    const std::string strTarget = temp.Path() + "\\Manual.pdf";
    WriteTextFile(strTarget, "%PDF-1.4");
    // Worked lengths: strFits is nBase + (259 - nBase - 4) + 4 = 259 characters, which with its
    // terminator fills MAX_PATH (260). strTooLong is 260 characters, one over.
    const std::size_t nBase = temp.Path().size() + 1; // the folder and its separator
    const std::string strFits = temp.Path() + "\\" + std::string(259 - nBase - 4, 'n') + ".lnk";
    const std::string strTooLong = temp.Path() + "\\" + std::string(260 - nBase - 4, 'n') + ".lnk";
    ASSERT_EQ(strFits.size(), 259u);

    CreateShortcut(strFits.c_str(), strTarget.c_str(), temp.Path().c_str());
    EXPECT_TRUE(FileExists(strFits));
    CreateShortcut(strTooLong.c_str(), strTarget.c_str(), temp.Path().c_str());
    const std::wstring wstrTooLong(strTooLong.begin(), strTooLong.end());
    EXPECT_EQ(GetFileAttributesW((L"\\\\?\\" + wstrTooLong).c_str()), INVALID_FILE_ATTRIBUTES);
}

// What the shell answered is what CreateShortcut returns: S_OK for a saved link, a failure
// code when nothing could be saved (a folder stands at the link's path, or the path is too
// long), and the folder is left as it was.
TEST_F(ShellTest, ShortcutReportsWhetherItWasSaved)
{
    CTempFolder temp;
    const std::string strTarget = temp.Path() + "\\Manual.pdf";
    WriteTextFile(strTarget, "%PDF-1.4");
    EXPECT_EQ(CreateShortcut((temp.Path() + "\\Saved.lnk").c_str(), strTarget.c_str(),
                             temp.Path().c_str()),
              S_OK);
    const std::string strBlocked = temp.Path() + "\\Blocked.lnk";
    // A folder at the link's path blocks the save. The next check confirms it is still a folder
    // and was not replaced.
    ASSERT_TRUE(CreateDirectoryA(strBlocked.c_str(), nullptr));
    EXPECT_TRUE(FAILED(CreateShortcut(strBlocked.c_str(), strTarget.c_str(), temp.Path().c_str())));
    EXPECT_NE(GetFileAttributesA(strBlocked.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    // 270 characters of name alone exceed MAX_PATH, whatever the length of the temporary folder.
    const std::string strTooLong = temp.Path() + "\\" + std::string(270, 'n') + ".lnk";
    EXPECT_TRUE(FAILED(CreateShortcut(strTooLong.c_str(), strTarget.c_str(), temp.Path().c_str())));
}

TEST_F(ShellTest, SpecialFoldersEndWithASeparator)
{
    // The common and per-user folders for both programs and the desktop.
    for (int nFolder : {SHELL_FOLDER_COMMON_PROGRAMS, SHELL_FOLDER_PROGRAMS,
                        SHELL_FOLDER_COMMON_DESKTOPDIRECTORY, SHELL_FOLDER_DESKTOPDIRECTORY})
    {
        char szPath[MAX_PATH];
        ASSERT_TRUE(GetShellFolderPath(nFolder, szPath)) << nFolder;
        // GetShellFolderPath must give exactly the shell's path followed by one backslash.
        EXPECT_EQ(std::string(szPath), FolderPath(nFolder) + "\\") << nFolder;
    }
    char szPath[MAX_PATH];
    EXPECT_FALSE(GetShellFolderPath(0x7F, szPath)) << "a folder number the shell does not know";
}

// Removes the links it knows of and, when the test made it, the group folder.
class ProgramGroupInPrefix : public ShellTest
{
protected:
    // Reads the expected group folder and desktop link from the shell's all-users folders. It
    // records whether the group folder existed beforehand, so TearDown removes it only when this
    // test created it.
    void SetUp() override
    {
        ShellTest::SetUp();
        m_strGroup = FolderPath(CSIDL_COMMON_PROGRAMS) + "\\Larkhaven";
        m_strDesktopLink =
            FolderPath(CSIDL_COMMON_DESKTOPDIRECTORY) + "\\KTR7400 LabView Driver Manual.lnk";
        m_bGroupExisted = FileExists(m_strGroup);
    }
    // Deletes exactly the three links the group test checks. RemoveDirectoryA succeeds only on an
    // empty folder, so a group that still holds other files stays.
    void TearDown() override
    {
        DeleteFileA((m_strGroup + "\\KTR7400 LabView Driver Manual.lnk").c_str());
        DeleteFileA((m_strGroup + "\\LabView Application Examples.lnk").c_str());
        DeleteFileA(m_strDesktopLink.c_str());
        if (!m_bGroupExisted)
            RemoveDirectoryA(m_strGroup.c_str());
    }

    // A LabVIEW folder with the installed manual and examples in place.
    static void Install(const CTempFolder& temp, const std::string& strName, CInstallState& state)
    {
        const std::string strFolder = temp.Path() + "\\" + strName;
        CreateDirectoryA(strFolder.c_str(), nullptr);
        ASSERT_TRUE(FormInstallPaths(state, strFolder.c_str()));
        for (const char* pszSub :
             {"\\instr.lib", "\\instr.lib\\LH7400", "\\instr.lib\\LH7400\\Documentation",
              "\\examples", "\\examples\\LH7400"})
            CreateDirectoryA((strFolder + pszSub).c_str(), nullptr);
        WriteTextFile(state.m_strManualPath, "%PDF-1.4");
    }

    std::string m_strGroup;
    std::string m_strDesktopLink;
    bool m_bGroupExisted = false;
};

TEST_F(ProgramGroupInPrefix, ThreeShortcutsInTheAllUsersFolders)
{
    CTempFolder temp;
    CInstallState state;
    Install(temp, "LabVIEW 7.0", state);
    const std::string strFolder = temp.Path() + "\\LabVIEW 7.0";
    // A link of the probe's name left in the LabVIEW folder is gone afterwards.
    const std::string strProbe = strFolder + "\\KTR7400 LabView Driver Manual.lnk";
    WriteTextFile(strProbe, "old");

    const CProgramGroupResult result =
        CreateProgramGroup(ShortcutTargets(state), strFolder.c_str(),
                           INSTALL_EXAMPLES | INSTALL_MANUALS, SystemShellOps());
    ASSERT_EQ(result.m_pszError, nullptr);
    EXPECT_EQ(result.m_strGroupDir, m_strGroup);
    // Every shell call succeeded, and the record says so.
    EXPECT_TRUE(result.Complete()) << result.FirstFailure();
    // One record each for the manual in the group, the manual on the desktop and the examples in
    // the group, matching the expected table below.
    EXPECT_EQ(result.m_shortcuts.size(), 3u);
    EXPECT_FALSE(FileExists(strProbe));

    const std::string strDocDir = strFolder + "\\instr.lib\\LH7400\\Documentation";
    struct
    {
        std::string strLink;
        std::string strTarget;
        std::string strWorkingDir;
    } expected[] = {
        {m_strGroup + "\\KTR7400 LabView Driver Manual.lnk", state.m_strManualPath, strDocDir},
        {m_strDesktopLink, state.m_strManualPath, strDocDir},
        {m_strGroup + "\\LabView Application Examples.lnk", strFolder + "\\examples\\LH7400",
         strFolder + "\\examples"},
    };
    // Each link must load and carry both the target and the working folder listed for it.
    for (const auto& link : expected)
    {
        const CLinkInfo info = ReadLink(link.strLink);
        ASSERT_TRUE(info.bLoaded) << link.strLink;
        EXPECT_EQ(info.strTarget, link.strTarget) << link.strLink;
        EXPECT_EQ(info.strWorkingDir, link.strWorkingDir) << link.strLink;
    }

    // A second run over the existing group replaces its shortcuts and reports nothing.
    CInstallState second;
    // A sibling install with only INSTALL_MANUALS set, so the manual links move to the second
    // folder while the examples link must still point into the first.
    Install(temp, "LabVIEW 8.0", second);
    const std::string strSecond = temp.Path() + "\\LabVIEW 8.0";
    const CProgramGroupResult again = CreateProgramGroup(ShortcutTargets(second), strSecond.c_str(),
                                                         INSTALL_MANUALS, SystemShellOps());
    ASSERT_EQ(again.m_pszError, nullptr);
    EXPECT_TRUE(again.Complete()) << again.FirstFailure();
    EXPECT_EQ(ReadLink(m_strDesktopLink).strTarget, second.m_strManualPath);
    EXPECT_EQ(ReadLink(m_strGroup + "\\KTR7400 LabView Driver Manual.lnk").strWorkingDir,
              strSecond + "\\instr.lib\\LH7400\\Documentation");
    EXPECT_EQ(ReadLink(m_strGroup + "\\LabView Application Examples.lnk").strTarget,
              strFolder + "\\examples\\LH7400")
        << "the examples shortcut was not asked for and stays as it was";
}
} // namespace
