// The check before writing against the real file calls of Windows (run under Wine): an older
// read-only install is replaceable, a file held open without sharing is not, and a folder's
// volume is told.
#include "ArchiveBuilder.h"
#include "DirectoryPath.h"
#include "FileOps.h"
#include "InstallCheck.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{
const char kName[] = "\\instr.lib\\LH7400\\\\Actions\\a.vi";

TEST(InstallCheckOnWindows, ReadOnlyOlderFileIsReplaceableAndAHeldOneIsNamed)
{
    CTempFolder temp;
    const std::string strTarget = temp.Path() + "\\LV";
    const std::string strFile = strTarget + kName;
    ASSERT_EQ(
        CreateDirectoryPath((strTarget + "\\instr.lib\\LH7400\\Actions").c_str(), SystemFileOps()),
        0);
    temp.WriteFile("LV\\instr.lib\\LH7400\\Actions\\a.vi", "older");
    ASSERT_EQ(SystemFileOps().ChangeMode(strFile.c_str(), FILE_MODE_READ), 0);
    CArchiveBuilder archive;
    archive.Add(kName, "new").Terminate();
    const auto Check = [&]
    {
        return CheckInstallTarget(archive.Bytes().data(), archive.Bytes().size(), 7,
                                  strTarget.c_str(), SystemFileOps());
    };

    const CInstallCheck passed = Check();
    EXPECT_EQ(passed.m_nResult, INSTALL_CHECK_PASSED);
    EXPECT_FALSE(passed.m_bNothingToReplace);
    EXPECT_TRUE(temp.IsReadOnly("LV\\instr.lib\\LH7400\\Actions\\a.vi"));

    HANDLE hHeld = CreateFileA(strFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    const CInstallCheck held = Check();
    CloseHandle(hHeld);
    ASSERT_EQ(held.m_nResult, INSTALL_CHECK_CANNOT_REPLACE);
    EXPECT_EQ(std::string(held.m_pszMessage), "Could not create file <" + strFile + ">");

    std::string strContent;
    EXPECT_TRUE(temp.ReadFile("LV\\instr.lib\\LH7400\\Actions\\a.vi", strContent));
    EXPECT_EQ(strContent, "older");
}

TEST(InstallCheckOnWindows, FolderVolumeIsItsDrivesRoot)
{
    CTempFolder temp;
    std::string strRoot;
    ASSERT_TRUE(SystemFileOps().VolumeRoot(temp.Path().c_str(), strRoot));
    EXPECT_EQ(strRoot.back(), '\\');
    EXPECT_EQ(temp.Path().compare(0, strRoot.size(), strRoot), 0) << strRoot;
    unsigned long long nFree = 0;
    unsigned long nUnit = 0;
    std::string strIdentity, strDriveIdentity;
    ASSERT_TRUE(SystemFileOps().VolumeSpace(strRoot.c_str(), nFree, nUnit, strIdentity));
    EXPECT_GT(nFree, 0u);
    EXPECT_FALSE(strIdentity.empty());
    // The drive's root leads to the same volume.
    ASSERT_TRUE(SystemFileOps().VolumeSpace(temp.Path().substr(0, 3).c_str(), nFree, nUnit,
                                            strDriveIdentity));
    EXPECT_EQ(strIdentity, strDriveIdentity);
}
} // namespace
