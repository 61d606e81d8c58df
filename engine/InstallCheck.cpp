#include "InstallCheck.h"

#include "BoundedText.h"
#include "ClassifyEntry.h"
#include "EngineTexts.h"
#include "PayloadReader.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

const char g_szInstallDirError[] =
    "An error occurred while attempting to create the installation directory. Check "
    "permissions and available disk space and try again.";

namespace
{
// Where the volume does not tell its allocation unit, the common one of NTFS and ext4.
constexpr unsigned long DEFAULT_ALLOCATION_UNIT = 4096;

std::uint32_t LittleEndian32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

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

class CCheckWalk
{
public:
    CCheckWalk(CFileOps& files, unsigned long nUnit) : m_files(files), m_nUnit(nUnit) {}

    // Counts one allocation unit for each folder of the path that does not exist yet.
    void CountNewFolders(const std::string& strFolder)
    {
        for (std::string strPath = strFolder; !strPath.empty(); strPath = Parent(strPath))
        {
            if (m_known.count(strPath) != 0)
                return;
            m_known.insert(strPath);
            if (m_files.Access(strPath.c_str(), 0) == 0)
                return;
            m_nNeeded += m_nUnit;
        }
    }

    // Adds what one chosen entry needs; false when the file it replaces cannot be replaced.
    bool AddEntry(const char* pszFull, std::uint32_t nSize)
    {
        m_nNeeded += RoundUp(nSize, m_nUnit);
        if (m_files.Access(pszFull, 0) != 0)
            return true;
        m_bFoundExisting = true;
        if (!m_files.CanOpenExclusively(pszFull))
            return false;
        const long long nOld = m_files.FileSize(pszFull);
        if (nOld > 0)
            m_nFreed += RoundUp(static_cast<unsigned long long>(nOld), m_nUnit);
        return true;
    }

    bool Fits(unsigned long long nFree) const
    {
        return m_nNeeded <= m_nFreed || m_nNeeded - m_nFreed <= nFree;
    }

    bool m_bFoundExisting = false; // a file or folder lies where a chosen entry goes

private:
    CFileOps& m_files;
    unsigned long m_nUnit;
    std::set<std::string> m_known; // folders already counted or found to exist
    unsigned long long m_nNeeded = 0;
    unsigned long long m_nFreed = 0;
};
} // namespace

CInstallCheck CheckInstallTarget(const unsigned char* pArchive, std::size_t cbArchive, int nOptions,
                                 const char* pszTarget, CFileOps& files)
{
    CInstallCheck check;

    // The volume is that of the target's nearest existing folder.
    char szTarget[PATH_BUFFER];
    const unsigned long nLength = files.FullPathName(pszTarget, PATH_BUFFER, szTarget);
    std::string strVolume =
        nLength > 0 && nLength < PATH_BUFFER ? SingleSeparators(szTarget) : std::string();
    while (!strVolume.empty() && files.Access(strVolume.c_str(), 0) != 0)
        strVolume = Parent(strVolume);
    unsigned long long nFree = 0;
    unsigned long nUnit = 0;
    if (strVolume.empty() || !files.VolumeSpace(strVolume.c_str(), nFree, nUnit))
    {
        check.m_nResult = INSTALL_CHECK_NO_ROOM;
        return check;
    }
    CCheckWalk walk(files, nUnit > 0 ? nUnit : DEFAULT_ALLOCATION_UNIT);

    std::string strHeld;
    std::string strLastFolder;
    const unsigned char* pPos = pArchive;
    const unsigned char* const pEnd = pArchive + cbArchive;
    while (static_cast<std::size_t>(pEnd - pPos) >= PAYLOAD_RECORD_HEADER && pPos[0] != '\0')
    {
        const char* pszName = reinterpret_cast<const char*>(pPos);
        if (std::memchr(pszName, '\0', PAYLOAD_NAME_FIELD) == nullptr)
            break;
        const std::uint32_t nSize = LittleEndian32(pPos + PAYLOAD_NAME_FIELD);
        const std::uint32_t nCompressed = LittleEndian32(pPos + PAYLOAD_NAME_FIELD + 4);
        pPos += PAYLOAD_RECORD_HEADER;
        if (nSize > INT32_MAX || nCompressed > INT32_MAX ||
            static_cast<std::size_t>(pEnd - pPos) < nCompressed)
            break;
        pPos += nCompressed;

        char szFull[PATH_BUFFER];
        if ((ClassifyEntry(pszName) & nOptions) == 0 || !IsSafeEntryName(pszName) ||
            !SafeCopy(szFull, pszTarget) || !SafeAppend(szFull, pszName))
            continue; // not chosen, or refused by the walk itself when it comes to it

        const std::string strFolder = Parent(SingleSeparators(szFull));
        if (strFolder != strLastFolder)
        {
            walk.CountNewFolders(strFolder);
            strLastFolder = strFolder;
        }
        if (!walk.AddEntry(szFull, nSize) && strHeld.empty())
            strHeld = szFull;
    }

    check.m_bNothingToReplace = !walk.m_bFoundExisting;
    if (!walk.Fits(nFree))
        check.m_nResult = INSTALL_CHECK_NO_ROOM;
    else if (!strHeld.empty())
    {
        check.m_nResult = INSTALL_CHECK_CANNOT_REPLACE;
        check.m_pszMessage = FormatEngineMessage(TEXT_CANNOT_CREATE_FILE, strHeld.c_str());
    }
    return check;
}
