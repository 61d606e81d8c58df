// The real file calls of the runtime library and the system.
#include "FileOps.h"

#include <windows.h>

#include <cstdio>
#include <direct.h>
#include <io.h>
#include <string>
#include <sys/stat.h>

namespace
{
class CWin32FileOps : public CFileOps
{
public:
    unsigned long FullPathName(const char* pszPath, unsigned long nCapacity,
                               char* pszBuffer) override
    {
        char* pszFilePart = nullptr;
        return GetFullPathNameA(pszPath, nCapacity, pszBuffer, &pszFilePart);
    }
    int MakeDir(const char* pszPath) override { return _mkdir(pszPath); }
    int ChangeDir(const char* pszPath) override { return _chdir(pszPath); }
    int Access(const char* pszPath, int nMode) override { return _access(pszPath, nMode); }
    int ChangeMode(const char* pszPath, int nMode) override { return _chmod(pszPath, nMode); }
    int Remove(const char* pszPath) override { return remove(pszPath); }
    void* Open(const char* pszPath, const char* pszMode) override
    {
        return fopen(pszPath, pszMode);
    }
    std::size_t Write(const void* pData, std::size_t nSize, std::size_t nCount,
                      void* pFile) override
    {
        return fwrite(pData, nSize, nCount, static_cast<FILE*>(pFile));
    }
    int Close(void* pFile) override
    {
        // The bytes a small file left in the runtime's buffer are written here. Wine's fclose
        // reports that final write as done even when it failed (a full disk), its fflush does
        // not; on Windows both report it.
        FILE* pStream = static_cast<FILE*>(pFile);
        const int nFlushed = fflush(pStream);
        const int nClosed = fclose(pStream);
        return nFlushed == 0 && nClosed == 0 ? 0 : EOF;
    }
    void ClearAndRemove(const char* pszPath) override
    {
        // _chmod reads the attributes before it sets them; the file goes at once, so its
        // other attributes need no keeping.
        SetFileAttributesA(pszPath, FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(pszPath);
    }
    FileWriteResult WriteReadOnlyFile(const char* pszPath, const void* pData,
                                      std::size_t nLength) override
    {
        // The read-only mark is given at creation (the handle still writes), and the bytes go
        // to the system at once, without the runtime's buffer: a full disk fails the write
        // itself, so nothing is left to flush before the close.
        HANDLE hFile = CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_READONLY, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return FILE_WRITE_NOT_CREATED;
        DWORD nWritten = 0;
        const bool bWritten = nLength == 0 || (WriteFile(hFile, pData, static_cast<DWORD>(nLength),
                                                         &nWritten, nullptr) &&
                                               nWritten == nLength);
        const bool bClosed = CloseHandle(hFile) != 0;
        if (bWritten && bClosed)
            return FILE_WRITE_DONE;
        // A file that failed stays writable with what reached it.
        SetFileAttributesA(pszPath, FILE_ATTRIBUTE_NORMAL);
        return FILE_WRITE_FAILED;
    }
    bool VolumeRoot(const char* pszFolder, std::string& strRoot) override
    {
        char szRoot[MAX_PATH];
        if (GetVolumePathNameA(pszFolder, szRoot, MAX_PATH))
            strRoot = szRoot;
        else if (pszFolder[0] != '\0' && pszFolder[1] == ':')
            strRoot.assign(pszFolder, 2); // the systems without the call have no mount points
        else
            return false;
        // Wine leaves the separator off a mount point given as the folder itself.
        if (strRoot.empty() || strRoot.back() != '\\')
            strRoot += '\\';
        return true;
    }
    bool VolumeSpace(const char* pszRoot, unsigned long long& nFreeBytes,
                     unsigned long& nAllocationUnit, std::string& strIdentity) override
    {
        ULARGE_INTEGER nFree, nTotal, nTotalFree;
        if (!GetDiskFreeSpaceExA(pszRoot, &nFree, &nTotal, &nTotalFree))
            return false;
        nFreeBytes = nFree.QuadPart;
        DWORD nSectorsPerCluster = 0, nBytesPerSector = 0, nFreeClusters = 0, nClusters = 0;
        nAllocationUnit = GetDiskFreeSpaceA(pszRoot, &nSectorsPerCluster, &nBytesPerSector,
                                            &nFreeClusters, &nClusters)
                              ? nSectorsPerCluster * nBytesPerSector
                              : 0;
        // The volume's own name ("\\?\Volume{…}\") is the same by every root that leads to
        // it; Wine has none for a file system mounted below a drive, whose root then names it.
        char szName[MAX_PATH];
        if (GetVolumeNameForVolumeMountPointA(pszRoot, szName, MAX_PATH))
            strIdentity = szName;
        else
        {
            strIdentity = pszRoot;
            for (char& ch : strIdentity)
                if (ch >= 'a' && ch <= 'z')
                    ch = static_cast<char>(ch - 'a' + 'A');
        }
        return true;
    }
    long long FileSize(const char* pszPath) override
    {
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExA(pszPath, GetFileExInfoStandard, &data) ||
            (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return -1;
        return static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    }
    bool CanOpenExclusively(const char* pszPath) override
    {
        // No sharing: the open fails with a sharing violation while any other handle has the
        // file open for reading, writing or deleting; and it is denied where the user may not
        // delete the file or change its attributes. Opening without reading changes no time.
        if (OpenAndClose(pszPath, GENERIC_READ | DELETE | FILE_WRITE_ATTRIBUTES))
            return true;
        // Windows grants attribute rights on a read-only file. Wine grants them only with the
        // Unix write permission, which a read-only file lacks for a user who is not root,
        // although that user's own files are replaced all the same: Wine clears the mark with
        // a chmod, which the owner may do. For a read-only file whose attribute rights were
        // denied, the deleting open without them and setting the attributes it already has
        // show the same: both succeed where the install will, and the second fails on an
        // immutable file and on one of another owner.
        if (GetLastError() != ERROR_ACCESS_DENIED)
            return false;
        const DWORD nAttributes = GetFileAttributesA(pszPath);
        if (nAttributes == INVALID_FILE_ATTRIBUTES || (nAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
            !(nAttributes & FILE_ATTRIBUTE_READONLY))
            return false;
        return OpenAndClose(pszPath, GENERIC_READ | DELETE) &&
               SetFileAttributesA(pszPath, nAttributes);
    }

private:
    static bool OpenAndClose(const char* pszPath, DWORD nAccess)
    {
        HANDLE hFile = CreateFileA(pszPath, nAccess, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(hFile);
        return true;
    }
};
} // namespace

CFileOps& SystemFileOps()
{
    static CWin32FileOps s_ops;
    return s_ops;
}
