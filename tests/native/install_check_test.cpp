// The check before an install creates or replaces anything, over the in-memory file calls: room
// on each volume written to at the install's peak (with the files an update replaces), files
// held open by another program or that cannot be deleted, and that the check itself changes
// nothing.
#include "ArchiveBuilder.h"
#include "DirectoryPath.h"
#include "InstallCheck.h"
#include "MappedFileOps.h"
#include "MemoryFileOps.h"
#include "OptionBits.h"
#include "PayloadReader.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace
{
const char kActions[] = "\\instr.lib\\LH7400\\\\Actions\\";
const char kManual[] = "\\instr.lib\\LH7400\\\\Documentation\\KTR 7400 LabView Driver Manual.pdf";
const char kExample[] = "\\examples\\LH7400\\\\Demo\\Demo.vi";
constexpr unsigned long kUnit = 4096;

class InstallCheckTest : public ::testing::Test
{
protected:
    // An older file of nSize bytes, read-only as an install leaves it.
    void PutOld(const std::string& strPath, std::size_t nSize)
    {
        const std::size_t nLast = strPath.rfind('\\');
        ASSERT_EQ(CreateDirectoryPath(strPath.substr(0, nLast).c_str(), m_files), 0) << strPath;
        void* pFile = m_files.Open(strPath.c_str(), "wb");
        ASSERT_NE(pFile, nullptr) << strPath;
        const std::string strData(nSize, 'o');
        m_files.Write(strData.data(), 1, strData.size(), pFile);
        m_files.Close(pFile);
        m_files.ChangeMode(strPath.c_str(), FILE_MODE_READ);
    }

    // Runs the check and makes sure it changed nothing: every folder and file with its content
    // and read-only mark, and the current folder.
    CInstallCheck Check(const CArchiveBuilder& archive, int nOptions,
                        const char* pszTarget = "C:\\LV")
    {
        const auto nodesBefore = m_files.Nodes();
        const std::string strCurrent = m_files.CurrentDirectory();
        const CInstallCheck check = CheckInstallTarget(
            archive.Bytes().data(), archive.Bytes().size(), nOptions, pszTarget, m_files);
        EXPECT_EQ(m_files.CurrentDirectory(), strCurrent);
        EXPECT_EQ(m_files.Nodes().size(), nodesBefore.size());
        for (const auto& node : nodesBefore)
        {
            auto it = m_files.Nodes().find(node.first);
            EXPECT_NE(it, m_files.Nodes().end()) << node.first;
            if (it == m_files.Nodes().end())
                continue;
            EXPECT_EQ(it->second.m_bReadOnly, node.second.m_bReadOnly) << node.first;
            EXPECT_EQ(it->second.m_strData, node.second.m_strData) << node.first;
        }
        return check;
    }

    CMemoryFileOps m_files;
};

// Three chosen files of 1, 4,096 and 4,097 bytes take 1 + 1 + 2 units; the folders
// LV, instr.lib, LH7400 and Actions one unit each.
CArchiveBuilder ThreeFiles()
{
    CArchiveBuilder archive;
    archive.Add(std::string(kActions) + "a.vi", std::string(1, 'a'))
        .Add(std::string(kActions) + "b.vi", std::string(4096, 'b'))
        .Add(std::string(kActions) + "c.vi", std::string(4097, 'c'))
        .Terminate();
    return archive;
}

TEST_F(InstallCheckTest, NewFilesAndFoldersMustFitInTheFreeSpace)
{
    struct Case
    {
        unsigned long long nFree;
        InstallCheckResult nResult;
    };
    // 4 units of files and 4 new folders below the root, the nearest existing folder.
    const Case kCases[] = {
        {8 * kUnit, INSTALL_CHECK_PASSED},
        {8 * kUnit - 1, INSTALL_CHECK_NO_ROOM},
        {0, INSTALL_CHECK_NO_ROOM},
    };
    for (const Case& c : kCases)
    {
        m_files.SetVolumeSpace(c.nFree, kUnit);
        EXPECT_EQ(Check(ThreeFiles(), 7).m_nResult, c.nResult) << c.nFree;
    }
}

TEST_F(InstallCheckTest, OnlyTheChosenCategoriesAndOnlyNewFoldersCount)
{
    CArchiveBuilder archive;
    archive.Add(kExample, std::string(100, 'e'))
        .Add(kManual, std::string(3 * kUnit, 'p'))
        .Terminate();
    ASSERT_EQ(CreateDirectoryPath("C:\\LV\\examples", m_files), 0);
    // The example alone: one unit and the folders LH7400 and Demo below the existing examples.
    m_files.SetVolumeSpace(3 * kUnit, kUnit);
    EXPECT_EQ(Check(archive, INSTALL_EXAMPLES).m_nResult, INSTALL_CHECK_PASSED);
    m_files.SetVolumeSpace(3 * kUnit - 1, kUnit);
    EXPECT_EQ(Check(archive, INSTALL_EXAMPLES).m_nResult, INSTALL_CHECK_NO_ROOM);
    // Nothing chosen needs nothing.
    m_files.SetVolumeSpace(0, kUnit);
    EXPECT_EQ(Check(archive, INSTALL_ACROBAT).m_nResult, INSTALL_CHECK_PASSED);
}

TEST_F(InstallCheckTest, ReplacedFilesGiveBackTheirRoundedSize)
{
    struct Case
    {
        const char* pszName;
        std::size_t nOld, nNew;
        unsigned long long nFree;
        InstallCheckResult nResult;
    };
    const Case kCases[] = {
        // A larger old file leaves room to spare even on a full volume.
        {"older larger", 3 * kUnit, 2 * kUnit, 0, INSTALL_CHECK_PASSED},
        // Old and new of the same rounded size need nothing.
        {"same units", kUnit + 1, 2 * kUnit, 0, INSTALL_CHECK_PASSED},
        // A smaller old file: the difference must be free.
        {"older smaller, room", kUnit, 3 * kUnit, 2 * kUnit, INSTALL_CHECK_PASSED},
        {"older smaller, no room", kUnit, 3 * kUnit, 2 * kUnit - 1, INSTALL_CHECK_NO_ROOM},
    };
    for (const Case& c : kCases)
    {
        m_files.Clear();
        PutOld(std::string("C:\\LV") + kManual, c.nOld);
        m_files.SetVolumeSpace(c.nFree, kUnit);
        CArchiveBuilder archive;
        archive.Add(kManual, std::string(c.nNew, 'n')).Terminate();
        EXPECT_EQ(Check(archive, 7).m_nResult, c.nResult) << c.pszName;
    }
}

TEST_F(InstallCheckTest, TargetThatDoesNotExistYetIsMeasuredOnItsNearestExistingFolder)
{
    ASSERT_EQ(CreateDirectoryPath("C:\\Apps", m_files), 0);
    // Apps exists; New, Deeper and the three folders of the entry are counted, and the file.
    CArchiveBuilder archive;
    archive.Add(std::string(kActions) + "a.vi", "x").Terminate();
    m_files.SetVolumeSpace(6 * kUnit, kUnit);
    EXPECT_EQ(Check(archive, 7, "C:\\Apps\\New\\Deeper").m_nResult, INSTALL_CHECK_PASSED);
    m_files.SetVolumeSpace(6 * kUnit - 1, kUnit);
    EXPECT_EQ(Check(archive, 7, "C:\\Apps\\New\\Deeper").m_nResult, INSTALL_CHECK_NO_ROOM);
    // A target below a file has no volume to ask: it cannot be made either.
    PutOld("C:\\Apps\\file", 10);
    m_files.SetVolumeSpace(1ULL << 30, kUnit);
    EXPECT_EQ(Check(archive, 7, "C:\\Apps\\file\\LV").m_nResult, INSTALL_CHECK_NO_ROOM);
}

TEST_F(InstallCheckTest, FileThatCannotBeReplacedIsNamedAsTheInstallWouldNameIt)
{
    const std::string strKey = "C:\\LV\\instr.lib\\LH7400\\Actions\\b.vi";
    struct Case
    {
        const char* pszName;
        void (*pMark)(CMemoryFileOps& files, const std::string& strKey);
    };
    const Case kCases[] = {
        // Another program holds it open without sharing.
        {"held", [](CMemoryFileOps& files, const std::string& strKey) { files.Hold(strKey); }},
        // It opens for reading, but its rights or its file system deny deleting it and
        // changing its attributes.
        {"undeletable",
         [](CMemoryFileOps& files, const std::string& strKey) { files.MarkUndeletable(strKey); }},
    };
    for (const Case& c : kCases)
    {
        m_files.Clear();
        const std::string strFile = std::string("C:\\LV") + kActions + "b.vi";
        PutOld(std::string("C:\\LV") + kActions + "a.vi", 10);
        PutOld(strFile, 10);
        c.pMark(m_files, strKey);
        const CInstallCheck check = Check(ThreeFiles(), 7);
        ASSERT_EQ(check.m_nResult, INSTALL_CHECK_CANNOT_REPLACE) << c.pszName;
        EXPECT_STREQ(check.m_pszMessage, ("Could not create file <" + strFile + ">").c_str())
            << c.pszName;

        // The install itself, unchecked, would stop at the same file with the same text,
        // after replacing the one before it.
        CPayloadReader reader(m_files, SystemBlockAlloc());
        const CArchiveBuilder archive = ThreeFiles();
        EXPECT_STREQ(
            reader.ExtractPayload(archive.Bytes().data(), archive.Bytes().size(), 7, "C:\\LV"),
            ("Could not create file <" + strFile + ">").c_str())
            << c.pszName;
        EXPECT_EQ(m_files.Nodes().at(strKey).m_strData, std::string(10, 'o')) << c.pszName;

        // In a category that is not chosen, the file is not in the way.
        EXPECT_EQ(Check(ThreeFiles(), INSTALL_EXAMPLES).m_nResult, INSTALL_CHECK_PASSED)
            << c.pszName;
    }
    // Released, the held file is in nobody's way.
    m_files.Clear();
    PutOld(std::string("C:\\LV") + kActions + "b.vi", 10);
    m_files.Hold(strKey);
    m_files.Release(strKey);
    EXPECT_EQ(Check(ThreeFiles(), 7).m_nResult, INSTALL_CHECK_PASSED);
}

TEST_F(InstallCheckTest, FolderWhereAFileGoesCannotBeReplaced)
{
    ASSERT_EQ(CreateDirectoryPath("C:\\LV\\instr.lib\\LH7400\\Actions\\c.vi", m_files), 0);
    const CInstallCheck check = Check(ThreeFiles(), 7);
    ASSERT_EQ(check.m_nResult, INSTALL_CHECK_CANNOT_REPLACE);
    EXPECT_STREQ(check.m_pszMessage,
                 "Could not create file <C:\\LV\\instr.lib\\LH7400\\\\Actions\\c.vi>");
}

TEST_F(InstallCheckTest, NoRoomIsReportedBeforeAHeldFile)
{
    PutOld(std::string("C:\\LV") + kActions + "a.vi", 10);
    m_files.Hold("C:\\LV\\instr.lib\\LH7400\\Actions\\a.vi");
    m_files.SetVolumeSpace(kUnit, kUnit);
    EXPECT_EQ(Check(ThreeFiles(), 7).m_nResult, INSTALL_CHECK_NO_ROOM);
}

TEST_F(InstallCheckTest, MalformedArchiveIsCheckedUpToItsBadRecord)
{
    CArchiveBuilder archive;
    archive.Add(std::string(kActions) + "a.vi", std::string(kUnit, 'a'))
        .AddRaw(std::string(kActions) + "b.vi", 10, 1000000, {0x78, 0x01});
    m_files.SetVolumeSpace(5 * kUnit, kUnit);
    EXPECT_EQ(Check(archive, 7).m_nResult, INSTALL_CHECK_PASSED);
    m_files.SetVolumeSpace(5 * kUnit - 1, kUnit);
    EXPECT_EQ(Check(archive, 7).m_nResult, INSTALL_CHECK_NO_ROOM);
}
} // namespace

namespace
{
struct CEntry
{
    const char* pszName; // below kActions
    std::size_t nSize;
};
} // namespace

TEST_F(InstallCheckTest, RoomIsCountedAtThePeakInArchiveOrder)
{
    struct Case
    {
        const char* pszName;
        std::vector<CEntry> older;   // the files already there, read-only
        std::vector<CEntry> entries; // the archive, in its order
        unsigned long long nFree;
        InstallCheckResult nResult;
    };
    // The folders exist: only the files count. Sizes in units.
    const Case kCases[] = {
        // A new file of 3 units before an older one of 3 is replaced by 1: the net is 1 unit,
        // but the install needs 3 before the older file goes.
        {"new before replaced, the peak fits",
         {{"old.vi", 3 * kUnit}},
         {{"new.vi", 3 * kUnit}, {"old.vi", kUnit}},
         3 * kUnit,
         INSTALL_CHECK_PASSED},
        {"new before replaced, only the net fits",
         {{"old.vi", 3 * kUnit}},
         {{"new.vi", 3 * kUnit}, {"old.vi", kUnit}},
         3 * kUnit - 1,
         INSTALL_CHECK_NO_ROOM},
        // The other way round the older file has made room before the new one comes.
        {"replaced before new",
         {{"old.vi", 3 * kUnit}},
         {{"old.vi", kUnit}, {"new.vi", 3 * kUnit}},
         kUnit,
         INSTALL_CHECK_PASSED},
        {"replaced before new, short",
         {{"old.vi", 3 * kUnit}},
         {{"old.vi", kUnit}, {"new.vi", 3 * kUnit}},
         kUnit - 1,
         INSTALL_CHECK_NO_ROOM},
        // A name twice: the second replaces what the first wrote (1 unit), not the older
        // file of 3 units a second time.
        {"same name twice",
         {{"old.vi", 3 * kUnit}},
         {{"old.vi", kUnit}, {"old.vi", kUnit}, {"new.vi", 3 * kUnit}},
         kUnit,
         INSTALL_CHECK_PASSED},
        {"same name twice, short",
         {{"old.vi", 3 * kUnit}},
         {{"old.vi", kUnit}, {"old.vi", kUnit}, {"new.vi", 3 * kUnit}},
         kUnit - 1,
         INSTALL_CHECK_NO_ROOM},
    };
    for (const Case& c : kCases)
    {
        m_files.Clear();
        ASSERT_EQ(CreateDirectoryPath((std::string("C:\\LV") + kActions).c_str(), m_files), 0);
        for (const CEntry& old : c.older)
            PutOld(std::string("C:\\LV") + kActions + old.pszName, old.nSize);
        CArchiveBuilder archive;
        for (const CEntry& entry : c.entries)
            archive.Add(std::string(kActions) + entry.pszName, std::string(entry.nSize, 'n'));
        archive.Terminate();
        m_files.SetVolumeSpace(c.nFree, kUnit);
        EXPECT_EQ(Check(archive, 7).m_nResult, c.nResult) << c.pszName;
    }
}

TEST_F(InstallCheckTest, FolderThatIsAVolumeOfItsOwnIsCountedByItself)
{
    // The LabVIEW folder on drive C:, its instr.lib folder another volume that holds the
    // older library: a driver file replaced there by a larger one, an example new on C:.
    const std::string strLib = "C:\\LV\\instr.lib";
    struct Case
    {
        const char* pszName;
        unsigned long long nDriveFree, nLibraryFree;
        unsigned long nLibraryUnit;
        InstallCheckResult nResult;
    };
    // On C:, the example's unit and the folders examples, LH7400 and Demo; on the library's
    // volume, 3 units for 1.
    const Case kCases[] = {
        {"both fit", 4 * kUnit, 2 * kUnit, kUnit, INSTALL_CHECK_PASSED},
        {"the library's volume is full", 1ULL << 40, 2 * kUnit - 1, kUnit, INSTALL_CHECK_NO_ROOM},
        {"the drive is full", 4 * kUnit - 1, 1ULL << 40, kUnit, INSTALL_CHECK_NO_ROOM},
        // Each volume rounds to its own unit: 3 units of 4,096 bytes are one of 16,384.
        {"the library's larger unit", 4 * kUnit, 0, 4 * kUnit, INSTALL_CHECK_PASSED},
    };
    for (const Case& c : kCases)
    {
        m_files.Clear();
        PutOld(std::string("C:\\LV") + kManual, kUnit);
        m_files.MountVolume(strLib, c.nLibraryFree, c.nLibraryUnit);
        m_files.SetVolumeSpace(c.nDriveFree, kUnit);
        CArchiveBuilder archive;
        archive.Add(kManual, std::string(3 * kUnit, 'p'))
            .Add(kExample, std::string(100, 'e'))
            .Terminate();
        const CInstallCheck check = Check(archive, 7);
        EXPECT_EQ(check.m_nResult, c.nResult) << c.pszName;
        EXPECT_FALSE(check.m_bNothingToReplace) << c.pszName;
    }
}

TEST_F(InstallCheckTest, NothingToReplaceOnlyWhereNoChosenPathExists)
{
    struct Case
    {
        const char* pszName;
        const char* pszExisting; // a file (or folder, with a trailing separator) before
        int nOptions;
        bool bNothingToReplace;
    };
    const Case kCases[] = {
        {"fresh", nullptr, 7, true},
        {"a file of a chosen entry", "a.vi", 7, false},
        {"a folder where a chosen file goes", "c.vi\\", 7, false},
        {"a file of an entry not chosen", "a.vi", INSTALL_EXAMPLES, true},
        {"another file in the folder", "other.vi", 7, true},
    };
    for (const Case& c : kCases)
    {
        m_files.Clear();
        if (c.pszExisting != nullptr)
        {
            const std::string strPath = std::string("C:\\LV") + kActions + c.pszExisting;
            if (strPath.back() == '\\')
                ASSERT_EQ(CreateDirectoryPath(strPath.c_str(), m_files), 0);
            else
                PutOld(strPath, 10);
        }
        EXPECT_EQ(Check(ThreeFiles(), c.nOptions).m_bNothingToReplace, c.bNothingToReplace)
            << c.pszName;
    }
}

TEST_F(InstallCheckTest, FileWhereAnEntrysFolderGoesIsNamedWithTheEntry)
{
    // "Actions" is a file: the install would stop at the first entry with the folder-creation
    // failure of that entry.
    PutOld("C:\\LV\\instr.lib\\LH7400\\Actions", 10);
    const char kMessage[] = "Could not create file <C:\\LV\\instr.lib\\LH7400\\\\Actions\\a.vi>";
    const CInstallCheck check = Check(ThreeFiles(), 7);
    ASSERT_EQ(check.m_nResult, INSTALL_CHECK_CANNOT_REPLACE);
    EXPECT_STREQ(check.m_pszMessage, kMessage);
    CPayloadReader reader(m_files, SystemBlockAlloc());
    const CArchiveBuilder archive = ThreeFiles();
    EXPECT_STREQ(reader.ExtractPayload(archive.Bytes().data(), archive.Bytes().size(), 7, "C:\\LV"),
                 kMessage);
}

// The same check over host folders, through the stand-in that maps drive C: to one: what the
// host refuses to an install is refused before it starts. Each case needs rights it may not
// have (root can make an immutable file; only a user who is not root is kept out of a folder
// by its mode) and says so when skipped.
TEST(InstallCheckOnHostFolders, FileTheHostWillNotLetGoIsNamed)
{
    struct Case
    {
        const char* pszName;
        bool bNeedsRoot; // true: only root; false: only a user who is not root
        // Makes the older file at strHost hard to replace; false when the host cannot.
        bool (*pMake)(const std::string& strHost);
        void (*pUndo)(const std::string& strHost);
    };
    const Case kCases[] = {
        {"immutable", true,
         [](const std::string& strHost)
         {
             const int nFile = open(strHost.c_str(), O_RDONLY | O_CLOEXEC);
             int nFlags = 0;
             const bool bMade =
                 nFile >= 0 && ioctl(nFile, FS_IOC_GETFLAGS, &nFlags) == 0 &&
                 (nFlags |= FS_IMMUTABLE_FL, ioctl(nFile, FS_IOC_SETFLAGS, &nFlags) == 0);
             if (nFile >= 0)
                 close(nFile);
             return bMade;
         },
         [](const std::string& strHost)
         {
             const int nFile = open(strHost.c_str(), O_RDONLY | O_CLOEXEC);
             int nFlags = 0;
             if (nFile >= 0 && ioctl(nFile, FS_IOC_GETFLAGS, &nFlags) == 0)
             {
                 nFlags &= ~FS_IMMUTABLE_FL;
                 ioctl(nFile, FS_IOC_SETFLAGS, &nFlags);
             }
             if (nFile >= 0)
                 close(nFile);
         }},
        {"in a folder the user may not write", false,
         [](const std::string& strHost)
         { return chmod(strHost.substr(0, strHost.rfind('/')).c_str(), 0555) == 0; },
         [](const std::string& strHost)
         { chmod(strHost.substr(0, strHost.rfind('/')).c_str(), 0755); }},
    };
    const bool bRoot = geteuid() == 0;
    for (const Case& c : kCases)
    {
        CTempFolder temp;
        CMappedFileOps files;
        files.MapDrive('C', temp.Path());
        const std::string strFile = std::string("C:\\LV") + kActions + "b.vi";
        ASSERT_EQ(CreateDirectoryPath((std::string("C:\\LV") + kActions).c_str(), files), 0);
        const std::string strHost = files.HostPath(strFile);
        temp.WriteFile("LV/instr.lib/LH7400/Actions/b.vi", "older");
        ASSERT_EQ(files.ChangeMode(strFile.c_str(), FILE_MODE_READ), 0);
        const CArchiveBuilder archive = ThreeFiles();
        EXPECT_EQ(
            CheckInstallTarget(archive.Bytes().data(), archive.Bytes().size(), 7, "C:\\LV", files)
                .m_nResult,
            INSTALL_CHECK_PASSED)
            << c.pszName;
        if (c.bNeedsRoot != bRoot || !c.pMake(strHost))
        {
            std::printf("skipped \"%s\": %s\n", c.pszName,
                        c.bNeedsRoot ? "only root can make it here"
                                     : "root may write in any folder");
            continue;
        }
        const CInstallCheck check =
            CheckInstallTarget(archive.Bytes().data(), archive.Bytes().size(), 7, "C:\\LV", files);
        c.pUndo(strHost);
        ASSERT_EQ(check.m_nResult, INSTALL_CHECK_CANNOT_REPLACE) << c.pszName;
        EXPECT_STREQ(check.m_pszMessage, ("Could not create file <" + strFile + ">").c_str())
            << c.pszName;
        std::string strContent;
        EXPECT_TRUE(temp.ReadFile("LV/instr.lib/LH7400/Actions/b.vi", strContent));
        EXPECT_EQ(strContent, "older") << c.pszName;
    }
}

TEST(InstallCheckOnHostFolders, VolumeOfAFolderIsTheDrivesAndNamedByItsDevice)
{
    CTempFolder temp;
    CMappedFileOps files;
    files.MapDrive('C', temp.Path());
    ASSERT_EQ(CreateDirectoryPath("C:\\LV\\instr.lib", files), 0);
    std::string strRoot, strDeepRoot, strIdentity, strDeepIdentity;
    ASSERT_TRUE(files.VolumeRoot("C:\\LV", strRoot));
    ASSERT_TRUE(files.VolumeRoot("C:\\LV\\instr.lib\\", strDeepRoot));
    // The temporary folder is no mount point: the drive's root is the volume's.
    EXPECT_EQ(strRoot, "C:\\");
    EXPECT_EQ(strDeepRoot, "C:\\");
    unsigned long long nFree = 0;
    unsigned long nUnit = 0;
    ASSERT_TRUE(files.VolumeSpace(strRoot.c_str(), nFree, nUnit, strIdentity));
    EXPECT_GT(nUnit, 0u);
    // Drive Z: is the host's "/": the same device only when the temporary folder is on it.
    std::string strZ;
    struct stat stTemp, stTop;
    ASSERT_TRUE(files.VolumeRoot("Z:\\", strZ));
    ASSERT_TRUE(files.VolumeSpace(strZ.c_str(), nFree, nUnit, strDeepIdentity));
    ASSERT_EQ(stat(temp.Path().c_str(), &stTemp), 0);
    ASSERT_EQ(stat("/", &stTop), 0);
    EXPECT_EQ(strIdentity == strDeepIdentity, stTemp.st_dev == stTop.st_dev);
    EXPECT_FALSE(files.VolumeRoot("C:\\missing", strRoot));
}
