#include "MemoryFileOps.h"

#include "WindowsPath.h"

#include <cctype>
#include <cstring>

namespace
{
const char ROOT[] = "C:\\";
} // namespace

CMemoryFileOps::CMemoryFileOps()
{
    Clear();
}

void CMemoryFileOps::Clear()
{
    m_nodes.clear();
    m_nodes[ROOT].m_bFolder = true;
    m_driveFolders.clear();
    m_driveFolders['C'] = ROOT;
    m_chCurrentDrive = 'C';
    m_openFiles.clear();
    m_held.clear();
    m_undeletable.clear();
    m_mounted.clear();
    m_nFreeBytes = 1ULL << 40;
    m_nAllocationUnit = 4096;
}

std::string CMemoryFileOps::CurrentDirectory() const
{
    return m_driveFolders.at(m_chCurrentDrive);
}

bool CMemoryFileOps::Resolve(const char* pszPath, std::string& strFull) const
{
    const auto driveFolder = [this](char chDrive)
    {
        auto it = m_driveFolders.find(chDrive);
        return it != m_driveFolders.end() ? it->second : std::string(1, chDrive) + ":\\";
    };
    return ResolveFullPath(pszPath, m_chCurrentDrive, driveFolder, strFull);
}

bool CMemoryFileOps::Key(const char* pszPath, std::string& strKey, bool& bTrailing) const
{
    if (!Resolve(pszPath, strKey) || strKey.size() < 3 ||
        std::toupper(static_cast<unsigned char>(strKey[0])) != 'C' || strKey[1] != ':')
        return false;
    strKey[0] = 'C';
    bTrailing = strKey.size() > 3 && strKey.back() == '\\';
    while (strKey.size() > 3 && strKey.back() == '\\')
        strKey.pop_back();
    return true;
}

CMemoryFileOps::CNode* CMemoryFileOps::Find(const std::string& strKey)
{
    auto it = m_nodes.find(strKey);
    return it != m_nodes.end() ? &it->second : nullptr;
}

bool CMemoryFileOps::ParentIsFolder(const std::string& strKey)
{
    const std::size_t nLast = strKey.rfind('\\');
    if (nLast == std::string::npos || strKey.size() <= 3)
        return false;
    const CNode* pParent = Find(nLast < 3 ? std::string(ROOT) : strKey.substr(0, nLast));
    return pParent != nullptr && pParent->m_bFolder;
}

unsigned long CMemoryFileOps::FullPathName(const char* pszPath, unsigned long nCapacity,
                                           char* pszBuffer)
{
    std::string strFull;
    if (!Resolve(pszPath, strFull))
        return 0;
    return CopyFullPath(strFull, nCapacity, pszBuffer);
}

int CMemoryFileOps::MakeDir(const char* pszPath)
{
    std::string strKey;
    bool bTrailing = false;
    if (!Key(pszPath, strKey, bTrailing) || Find(strKey) != nullptr || !ParentIsFolder(strKey))
        return -1;
    m_nodes[strKey].m_bFolder = true;
    return 0;
}

int CMemoryFileOps::ChangeDir(const char* pszPath)
{
    std::string strKey;
    bool bTrailing = false;
    const CNode* pNode = Key(pszPath, strKey, bTrailing) ? Find(strKey) : nullptr;
    if (pNode == nullptr || !pNode->m_bFolder)
        return -1;
    m_driveFolders['C'] = strKey;
    m_chCurrentDrive = 'C';
    return 0;
}

int CMemoryFileOps::Access(const char* pszPath, int /*nMode*/)
{
    std::string strKey;
    bool bTrailing = false;
    const CNode* pNode = Key(pszPath, strKey, bTrailing) ? Find(strKey) : nullptr;
    return pNode != nullptr && (pNode->m_bFolder || !bTrailing) ? 0 : -1;
}

int CMemoryFileOps::ChangeMode(const char* pszPath, int nMode)
{
    std::string strKey;
    bool bTrailing = false;
    CNode* pNode = Key(pszPath, strKey, bTrailing) ? Find(strKey) : nullptr;
    if (pNode == nullptr || (!pNode->m_bFolder && bTrailing) || m_undeletable.count(strKey) != 0)
        return -1;
    if (!pNode->m_bFolder)
        pNode->m_bReadOnly = (nMode & FILE_MODE_WRITE) == 0;
    return 0;
}

int CMemoryFileOps::Remove(const char* pszPath)
{
    std::string strKey;
    bool bTrailing = false;
    const CNode* pNode = Key(pszPath, strKey, bTrailing) ? Find(strKey) : nullptr;
    if (pNode == nullptr || pNode->m_bFolder || pNode->m_bReadOnly || bTrailing ||
        m_held.count(strKey) != 0 || m_undeletable.count(strKey) != 0)
        return -1;
    m_nodes.erase(strKey);
    return 0;
}

void* CMemoryFileOps::Open(const char* pszPath, const char* pszMode)
{
    std::string strKey;
    bool bTrailing = false;
    if (std::strchr(pszMode, 'w') == nullptr || !Key(pszPath, strKey, bTrailing) || bTrailing ||
        !ParentIsFolder(strKey))
        return nullptr;
    CNode* pNode = Find(strKey);
    if (pNode != nullptr && (pNode->m_bFolder || pNode->m_bReadOnly || m_held.count(strKey) != 0 ||
                             m_undeletable.count(strKey) != 0))
        return nullptr;
    CNode& node = m_nodes[strKey];
    node.m_strData.clear();
    auto pFile = std::make_unique<COpenFile>();
    pFile->m_strKey = strKey;
    void* pHandle = pFile.get();
    m_openFiles.insert(std::move(pFile));
    return pHandle;
}

std::size_t CMemoryFileOps::Write(const void* pData, std::size_t nSize, std::size_t nCount,
                                  void* pFile)
{
    CNode* pNode = Find(static_cast<COpenFile*>(pFile)->m_strKey);
    if (pNode == nullptr || nSize == 0)
        return 0;
    pNode->m_strData.append(static_cast<const char*>(pData), nSize * nCount);
    return nCount;
}

int CMemoryFileOps::Close(void* pFile)
{
    for (auto it = m_openFiles.begin(); it != m_openFiles.end(); ++it)
        if (it->get() == pFile)
        {
            m_openFiles.erase(it);
            return 0;
        }
    return -1;
}

bool CMemoryFileOps::VolumeRoot(const char* pszFolder, std::string& strRoot)
{
    std::string strKey;
    bool bTrailing = false;
    const CNode* pNode = Key(pszFolder, strKey, bTrailing) ? Find(strKey) : nullptr;
    if (pNode == nullptr || !pNode->m_bFolder)
        return false;
    while (strKey.size() > 3 && m_mounted.count(strKey) == 0)
    {
        const std::size_t nLast = strKey.rfind('\\');
        strKey = strKey.substr(0, nLast < 3 ? 3 : nLast);
    }
    strRoot = strKey.size() > 3 ? strKey + "\\" : strKey;
    return true;
}

bool CMemoryFileOps::VolumeSpace(const char* pszRoot, unsigned long long& nFreeBytes,
                                 unsigned long& nAllocationUnit, std::string& strIdentity)
{
    std::string strKey;
    bool bTrailing = false;
    const CNode* pNode = Key(pszRoot, strKey, bTrailing) ? Find(strKey) : nullptr;
    if (pNode == nullptr || !pNode->m_bFolder)
        return false;
    auto it = m_mounted.find(strKey);
    if (it != m_mounted.end())
    {
        nFreeBytes = it->second.m_nFreeBytes;
        nAllocationUnit = it->second.m_nAllocationUnit;
    }
    else if (strKey == ROOT)
    {
        nFreeBytes = m_nFreeBytes;
        nAllocationUnit = m_nAllocationUnit;
    }
    else
        return false; // not a volume's root
    strIdentity = strKey;
    return true;
}

long long CMemoryFileOps::FileSize(const char* pszPath)
{
    std::string strKey;
    bool bTrailing = false;
    const CNode* pNode = Key(pszPath, strKey, bTrailing) ? Find(strKey) : nullptr;
    if (pNode == nullptr || pNode->m_bFolder || bTrailing)
        return -1;
    return static_cast<long long>(pNode->m_strData.size());
}

bool CMemoryFileOps::CanOpenExclusively(const char* pszPath)
{
    std::string strKey;
    bool bTrailing = false;
    const CNode* pNode = Key(pszPath, strKey, bTrailing) ? Find(strKey) : nullptr;
    return pNode != nullptr && !pNode->m_bFolder && !bTrailing && m_held.count(strKey) == 0 &&
           m_undeletable.count(strKey) == 0;
}

void CMemoryFileOps::SetVolumeSpace(unsigned long long nFreeBytes, unsigned long nAllocationUnit)
{
    m_nFreeBytes = nFreeBytes;
    m_nAllocationUnit = nAllocationUnit;
}

void CMemoryFileOps::MountVolume(const std::string& strKey, unsigned long long nFreeBytes,
                                 unsigned long nAllocationUnit)
{
    m_mounted[strKey] = CVolume{nFreeBytes, nAllocationUnit};
}
