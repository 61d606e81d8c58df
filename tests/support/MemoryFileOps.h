// A stand-in for the file calls that keeps every folder and file in memory, for the fuzzer: the
// same answers as the stand-in over host folders (CMappedFileOps) on a Linux host, without a
// system call. Paths are Windows-form; the platform's full-path rules and a current folder per
// drive apply; names compare byte for byte, as on the host; a read-only file can be neither
// opened for writing nor removed; a trailing separator names a folder only.
#pragma once

#include "FileOps.h"

#include <map>
#include <memory>
#include <set>
#include <string>

class CMemoryFileOps : public CFileOps
{
public:
    struct CNode
    {
        bool m_bFolder = false;
        bool m_bReadOnly = false;
        std::string m_strData;
    };

    // Drive C: exists, empty, and is the current drive.
    CMemoryFileOps();

    // Back to the empty drive C: at its root; open, held and undeletable files and mounted
    // volumes are forgotten, the free space is 1 TiB again.
    void Clear();
    // Every folder and file by its full path without a trailing separator ("C:\LV\a.vi"); the
    // root "C:\" is always there.
    const std::map<std::string, CNode>& Nodes() const { return m_nodes; }
    // The current folder, in Windows form ("C:\LV").
    std::string CurrentDirectory() const;

    unsigned long FullPathName(const char* pszPath, unsigned long nCapacity,
                               char* pszBuffer) override;
    int MakeDir(const char* pszPath) override;
    int ChangeDir(const char* pszPath) override;
    int Access(const char* pszPath, int nMode) override;
    int ChangeMode(const char* pszPath, int nMode) override;
    int Remove(const char* pszPath) override;
    // Writing modes only ("w", "wb"): reading is not needed by the engine.
    void* Open(const char* pszPath, const char* pszMode) override;
    std::size_t Write(const void* pData, std::size_t nSize, std::size_t nCount,
                      void* pFile) override;
    int Close(void* pFile) override;
    // The drive's root, or the nearest folder at or above pszFolder that MountVolume made a
    // volume of its own; false unless pszFolder is an existing folder.
    bool VolumeRoot(const char* pszFolder, std::string& strRoot) override;
    // The free space is what SetVolumeSpace set (1 TiB in units of 4,096 bytes at first), or
    // for a mounted volume what MountVolume gave it; it does not shrink as files are written.
    // The identity is the root without its trailing separator.
    bool VolumeSpace(const char* pszRoot, unsigned long long& nFreeBytes,
                     unsigned long& nAllocationUnit, std::string& strIdentity) override;
    long long FileSize(const char* pszPath) override;
    // False for a file that Hold marked as open in another program or MarkUndeletable as one
    // that cannot be deleted or changed.
    bool CanOpenExclusively(const char* pszPath) override;

    void SetVolumeSpace(unsigned long long nFreeBytes, unsigned long nAllocationUnit);
    // Makes the existing folder (by its node key) the root of another volume with that free
    // space and allocation unit, as a file system mounted there.
    void MountVolume(const std::string& strKey, unsigned long long nFreeBytes,
                     unsigned long nAllocationUnit);
    // Marks a file (by its node key) as held open by another program, without sharing: it can
    // be neither opened nor removed until Release.
    void Hold(const std::string& strKey) { m_held.insert(strKey); }
    void Release(const std::string& strKey) { m_held.erase(strKey); }
    // Marks a file (by its node key) as one that may be read but whose rights or file system
    // deny deleting it and changing its attributes (an immutable file): it can be neither
    // removed, nor opened for writing, nor have its read-only mark changed. Clear forgets it.
    void MarkUndeletable(const std::string& strKey) { m_undeletable.insert(strKey); }

private:
    struct COpenFile
    {
        std::string m_strKey;
    };

    bool Resolve(const char* pszPath, std::string& strFull) const;
    // The node key of a path, and whether the path ended with a separator; false when the path
    // cannot be resolved or lies on a drive other than C:.
    bool Key(const char* pszPath, std::string& strKey, bool& bTrailing) const;
    CNode* Find(const std::string& strKey);
    // Whether the folder that holds strKey exists.
    bool ParentIsFolder(const std::string& strKey);

    std::map<std::string, CNode> m_nodes;
    std::map<char, std::string> m_driveFolders; // upper-case letter -> "X:\..." current folder
    char m_chCurrentDrive = 'C';
    std::set<std::unique_ptr<COpenFile>> m_openFiles;
    std::set<std::string> m_held;
    std::set<std::string> m_undeletable;
    struct CVolume
    {
        unsigned long long m_nFreeBytes;
        unsigned long m_nAllocationUnit;
    };
    std::map<std::string, CVolume> m_mounted; // folder key -> the volume mounted there
    unsigned long long m_nFreeBytes = 1ULL << 40;
    unsigned long m_nAllocationUnit = 4096;
};
