#include "InstallCheck.h"

#include "BoundedText.h"
#include "ClassifyEntry.h"
#include "EngineTexts.h"
#include "PayloadRecords.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

const char g_szInstallDirError[] =
    "An error occurred while attempting to create the installation directory. Check "
    "permissions and available disk space and try again.";

namespace
{
// Where the volume does not tell its allocation unit, the common one of NTFS and ext4.
constexpr unsigned long DEFAULT_ALLOCATION_UNIT = 4096;

unsigned long long RoundUp(unsigned long long nBytes, unsigned long nUnit)
{
    return (nBytes + nUnit - 1) / nUnit * nUnit;
}

// A path with every run of separators after its first character made one, so that the same
// folder always reads the same ("C:\LV\instr.lib\LH7400\\Actions" is "…\LH7400\Actions").
std::string SingleSeparators(const char* pszPath)
{
    std::string strPath;
    for (const char* p = pszPath; *p != '\0'; ++p)
        if (!(*p == '\\' && !strPath.empty() && strPath.back() == '\\'))
            strPath += *p;
    return strPath;
}

// The path without its last component; empty when nothing is left above a drive's root.
std::string Parent(const std::string& strPath)
{
    const std::size_t nLast = strPath.rfind('\\');
    if (nLast == std::string::npos || strPath.size() <= 3)
        return std::string();
    return strPath.substr(0, nLast < 3 ? 3 : nLast);
}

// What the install will need of each volume it writes to, entry by entry in archive order.
class CCheckWalk
{
public:
    // What FolderVolume answers for a folder whose volume cannot be asked, and for one that
    // cannot be made because a file stands in its place.
    static constexpr std::size_t NO_VOLUME = static_cast<std::size_t>(-1);
    static constexpr std::size_t BLOCKED = static_cast<std::size_t>(-2);

    explicit CCheckWalk(CFileOps& files) : m_files(files) {}

    // The volume that will hold the folder (a path with single separators): that of its
    // nearest existing folder. Each folder still to be made is counted as one allocation unit
    // of that volume, at the first entry that needs it.
    std::size_t FolderVolume(const std::string& strFolder)
    {
        auto it = m_folderVolumes.find(strFolder);
        if (it != m_folderVolumes.end())
            return it->second;
        std::size_t nVolume = NO_VOLUME;
        if (m_files.Access(strFolder.c_str(), 0) == 0)
            nVolume = m_files.FileSize(strFolder.c_str()) >= 0 ? BLOCKED
                                                               : ExistingFolderVolume(strFolder);
        else
        {
            const std::string strParent = Parent(strFolder);
            nVolume = strParent.empty() ? NO_VOLUME : FolderVolume(strParent);
            if (nVolume < m_volumes.size())
                m_volumes[nVolume].Add(m_volumes[nVolume].m_nUnit);
        }
        m_folderVolumes[strFolder] = nVolume;
        return nVolume;
    }

    // Adds one chosen entry of nSize bytes at pszFull in the folder on volume nVolume; false
    // when an existing file there cannot be replaced.
    bool AddEntry(std::size_t nVolume, const char* pszFull, std::uint32_t nSize)
    {
        CVolume& volume = m_volumes[nVolume];
        const unsigned long long nNew = RoundUp(nSize, volume.m_nUnit);
        unsigned long long nFreed = 0;
        bool bReplaceable = true;
        auto itWritten = m_written.find(pszFull);
        if (m_files.Access(pszFull, 0) == 0)
        {
            m_bNothingToReplace = false;
            if (itWritten != m_written.end())
                nFreed = itWritten->second; // an earlier entry of the same name wrote it
            else if (!m_files.CanOpenExclusively(pszFull))
                bReplaceable = false;
            else
            {
                const long long nOld = m_files.FileSize(pszFull);
                if (nOld > 0)
                    nFreed = RoundUp(static_cast<unsigned long long>(nOld), volume.m_nUnit);
            }
        }
        // The older file is deleted before the new one is written.
        volume.Add(-static_cast<long long>(nFreed));
        volume.Add(static_cast<long long>(nNew));
        m_written[pszFull] = nNew;
        return bReplaceable;
    }

    // Whether the largest need of every volume fits in its free space.
    bool Fits() const
    {
        for (const CVolume& volume : m_volumes)
            if (volume.m_nPeak > 0 &&
                static_cast<unsigned long long>(volume.m_nPeak) > volume.m_nFree)
                return false;
        return true;
    }

    bool NothingToReplace() const { return m_bNothingToReplace; }

private:
    struct CVolume
    {
        unsigned long long m_nFree;
        unsigned long m_nUnit;
        long long m_nRunning; // what the install has added so far, less what it freed
        long long m_nPeak;    // the largest m_nRunning has been

        void Add(long long nBytes)
        {
            m_nRunning += nBytes;
            if (m_nRunning > m_nPeak)
                m_nPeak = m_nRunning;
        }
    };

    std::size_t ExistingFolderVolume(const std::string& strFolder)
    {
        std::string strRoot;
        if (!m_files.VolumeRoot(strFolder.c_str(), strRoot))
            return NO_VOLUME;
        auto itRoot = m_rootVolumes.find(strRoot);
        if (itRoot != m_rootVolumes.end())
            return itRoot->second;
        unsigned long long nFree = 0;
        unsigned long nUnit = 0;
        std::string strIdentity;
        if (!m_files.VolumeSpace(strRoot.c_str(), nFree, nUnit, strIdentity))
            return NO_VOLUME;
        // Two roots may lead to one volume (a junction to a folder of a drive met already).
        auto itIdentity = m_identityVolumes.find(strIdentity);
        std::size_t nVolume = 0;
        if (itIdentity != m_identityVolumes.end())
            nVolume = itIdentity->second;
        else
        {
            nVolume = m_volumes.size();
            m_volumes.push_back(CVolume{nFree, nUnit > 0 ? nUnit : DEFAULT_ALLOCATION_UNIT, 0, 0});
            m_identityVolumes[strIdentity] = nVolume;
        }
        m_rootVolumes[strRoot] = nVolume;
        return nVolume;
    }

    CFileOps& m_files;
    std::vector<CVolume> m_volumes;
    std::map<std::string, std::size_t> m_folderVolumes;   // every folder met, made or not
    std::map<std::string, std::size_t> m_rootVolumes;     // by the root VolumeRoot gave
    std::map<std::string, std::size_t> m_identityVolumes; // by the volume's identity
    // The rounded size each path was given by the entries met so far: a later entry of the
    // same name replaces that file, not the older one.
    std::map<std::string, unsigned long long> m_written;
    bool m_bNothingToReplace = true;
};
} // namespace

CInstallCheck CheckInstallTarget(const unsigned char* pArchive, std::size_t cbArchive, int nOptions,
                                 const char* pszTarget, CFileOps& files)
{
    CInstallCheck check;
    CCheckWalk walk(files);

    // The target's volume must be there to ask before anything else: the folder creation
    // would fail on the target itself otherwise.
    char szTarget[PATH_BUFFER];
    const unsigned long nLength = files.FullPathName(pszTarget, PATH_BUFFER, szTarget);
    std::string strTarget =
        nLength > 0 && nLength < PATH_BUFFER ? SingleSeparators(szTarget) : std::string();
    while (strTarget.size() > 3 && strTarget.back() == '\\')
        strTarget.pop_back();
    std::string strNearest = strTarget;
    while (!strNearest.empty() && files.Access(strNearest.c_str(), 0) != 0)
        strNearest = Parent(strNearest);
    // A target that is itself a file is left to the entries, each of which it blocks: the
    // install names the first of them. Below a file, the target folder cannot be made.
    const bool bTargetIsFile = strNearest == strTarget && files.FileSize(strNearest.c_str()) >= 0;
    if (strNearest.empty() ||
        (!bTargetIsFile && walk.FolderVolume(strNearest) >= CCheckWalk::BLOCKED))
    {
        check.m_nResult = INSTALL_CHECK_NO_ROOM;
        return check;
    }

    std::string strHeld;
    bool bNoVolume = false;
    std::string strLastFolder;
    std::size_t nLastVolume = CCheckWalk::NO_VOLUME;
    // The archive's own record walk, as the verification and the write take it: entries
    // after a malformed record are not looked at.
    CPayloadRecords records(pArchive, cbArchive);
    CPayloadRecord record;
    while (records.Next(record) == PAYLOAD_RECORD_ENTRY)
    {
        const char* pszName = record.m_pszName;
        const std::uint32_t nSize = record.m_nUncompressed;

        char szFull[PATH_BUFFER];
        if ((ClassifyEntry(pszName) & nOptions) == 0 || !IsSafeEntryName(pszName) ||
            !SafeCopy(szFull, pszTarget) || !SafeAppend(szFull, pszName))
            continue; // not chosen, or refused by the walk itself when it comes to it

        const std::string strFolder = Parent(SingleSeparators(szFull));
        if (strFolder != strLastFolder)
        {
            nLastVolume = walk.FolderVolume(strFolder);
            strLastFolder = strFolder;
        }
        if (nLastVolume == CCheckWalk::NO_VOLUME)
            bNoVolume = true;
        else if (nLastVolume == CCheckWalk::BLOCKED || !walk.AddEntry(nLastVolume, szFull, nSize))
        {
            if (strHeld.empty())
                strHeld = szFull;
        }
    }

    check.m_bNothingToReplace = walk.NothingToReplace();
    if (bNoVolume || !walk.Fits())
        check.m_nResult = INSTALL_CHECK_NO_ROOM;
    else if (!strHeld.empty())
    {
        check.m_nResult = INSTALL_CHECK_CANNOT_REPLACE;
        check.m_pszMessage = FormatEngineMessage(TEXT_CANNOT_CREATE_FILE, strHeld.c_str());
    }
    return check;
}
