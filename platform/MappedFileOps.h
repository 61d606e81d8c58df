// Linux stand-in for the file calls: keeps Windows-form paths and a Windows-style current
// folder per drive, and maps each drive letter to a host folder only at the system call.
// Read-only files behave as on Windows: they can be neither opened for writing nor removed,
// whoever runs the process; a folder's read-only mark changes nothing about what it holds.
#pragma once

#include "FileOps.h"

#include <map>
#include <string>

class CMappedFileOps : public CFileOps
{
public:
    // Z: is the host's "/" and the current folder is the host's working folder on Z:.
    CMappedFileOps();

    void MapDrive(char chDrive, const std::string& strHostFolder);
    // The host path of a Windows-form path; empty when its drive is not mapped.
    std::string HostPath(const std::string& strWindowsPath) const;
    // The current folder, in Windows form ("C:\LV").
    std::string CurrentDirectory() const;

    unsigned long FullPathName(const char* pszPath, unsigned long nCapacity,
                               char* pszBuffer) override;
    int MakeDir(const char* pszPath) override;
    int ChangeDir(const char* pszPath) override;
    int Access(const char* pszPath, int nMode) override;
    int ChangeMode(const char* pszPath, int nMode) override;
    int Remove(const char* pszPath) override;
    void* Open(const char* pszPath, const char* pszMode) override;
    std::size_t Write(const void* pData, std::size_t nSize, std::size_t nCount,
                      void* pFile) override;
    int Close(void* pFile) override;
    // The drive's root, or the folder where the host mounts another file system (the host's
    // device changes there); the device is the volume's identity.
    bool VolumeRoot(const char* pszFolder, std::string& strRoot) override;
    bool VolumeSpace(const char* pszRoot, unsigned long long& nFreeBytes,
                     unsigned long& nAllocationUnit, std::string& strIdentity) override;
    long long FileSize(const char* pszPath) override;
    // A host has no sharing modes; it refuses what Windows would refuse to an install: an
    // immutable or append-only file, a file in a folder the user may not write in (or on a
    // read-only file system), and, for a user who is not root, a file of another owner, whose
    // read-only mark that user cannot clear.
    bool CanOpenExclusively(const char* pszPath) override;

private:
    bool Resolve(const char* pszPath, std::string& strFull) const;
    std::string DriveFolder(char chDrive) const;

    std::map<char, std::string> m_driveHosts;   // upper-case letter -> host folder
    std::map<char, std::string> m_driveFolders; // upper-case letter -> "X:\..." current folder
    char m_chCurrentDrive = 'Z';
};
