// The file and folder calls of the runtime library and the system, behind one replaceable
// boundary. Paths are always in Windows form ("C:\LV\examples"), on every build.
#pragma once

#include <cstddef>
#include <string>

// Values of the runtime's _S_IREAD and _S_IWRITE for ChangeMode.
constexpr int FILE_MODE_READ = 0x0100;
constexpr int FILE_MODE_WRITE = 0x0080;

enum FileWriteResult
{
    FILE_WRITE_DONE,
    FILE_WRITE_NOT_CREATED,
    FILE_WRITE_FAILED,
};

class CFileOps
{
public:
    virtual ~CFileOps() = default;

    // GetFullPathNameA: the full form of pszPath in pszBuffer. Returns its length without the
    // terminator, or the capacity needed (terminator included) when it does not fit, or 0.
    virtual unsigned long FullPathName(const char* pszPath, unsigned long nCapacity,
                                       char* pszBuffer) = 0;
    virtual int MakeDir(const char* pszPath) = 0;                     // _mkdir: 0 on success
    virtual int ChangeDir(const char* pszPath) = 0;                   // _chdir: 0 on success
    virtual int Access(const char* pszPath, int nMode) = 0;           // _access: 0 when it exists
    virtual int ChangeMode(const char* pszPath, int nMode) = 0;       // _chmod
    virtual int Remove(const char* pszPath) = 0;                      // remove
    virtual void* Open(const char* pszPath, const char* pszMode) = 0; // fopen: null on failure
    virtual std::size_t Write(const void* pData, std::size_t nSize, std::size_t nCount,
                              void* pFile) = 0; // fwrite
    // fclose: 0 when the buffered bytes reached the file; the stream is gone either way.
    virtual int Close(void* pFile) = 0;

    // Clears the read-only mark of the file pszPath (_chmod with _S_IREAD | _S_IWRITE) and
    // removes it (remove), so that a new one can take its place. Nothing is reported.
    virtual void ClearAndRemove(const char* pszPath)
    {
        ChangeMode(pszPath, FILE_MODE_READ | FILE_MODE_WRITE);
        Remove(pszPath);
    }
    // Makes the file pszPath anew (fopen "wb"), writes nLength bytes from pData at once
    // (fwrite), closes it (fclose) and marks it read-only (_chmod with _S_IREAD).
    // FILE_WRITE_NOT_CREATED when it cannot be opened; FILE_WRITE_FAILED when fewer bytes
    // reached it or the close failed: the file then stays with what was written, writable.
    virtual FileWriteResult WriteReadOnlyFile(const char* pszPath, const void* pData,
                                              std::size_t nLength)
    {
        void* pFile = Open(pszPath, "wb");
        if (pFile == nullptr)
            return FILE_WRITE_NOT_CREATED;
        const std::size_t nWritten = nLength > 0 ? Write(pData, 1, nLength, pFile) : 0;
        // The runtime keeps a small file in its buffer until the close, so a full disk shows
        // only there: a close that fails is a failed write.
        const bool bClosed = Close(pFile) == 0;
        if (nWritten != nLength || !bClosed)
            return FILE_WRITE_FAILED;
        ChangeMode(pszPath, FILE_MODE_READ);
        return FILE_WRITE_DONE;
    }

    // The root of the volume that holds the existing folder pszFolder, ending with a separator:
    // the drive's root, or the folder where another volume is mounted when pszFolder lies
    // below one (GetVolumePathNameA; a folder reached through a junction gives the volume the
    // junction leads to). False when it cannot be told.
    virtual bool VolumeRoot(const char* pszFolder, std::string& strRoot) = 0;
    // For a root that VolumeRoot gave: the bytes free to the caller on that volume
    // (GetDiskFreeSpaceExA), its allocation unit in bytes (GetDiskFreeSpaceA; 0 when it cannot
    // be told), and in strIdentity a text that names that volume and no other, whichever root
    // it was reached by. False when the volume cannot be asked.
    virtual bool VolumeSpace(const char* pszRoot, unsigned long long& nFreeBytes,
                             unsigned long& nAllocationUnit, std::string& strIdentity) = 0;
    // The size of an existing file; -1 when the path names no file (nothing, or a folder).
    virtual long long FileSize(const char* pszPath) = 0;
    // Whether the existing file can be replaced now as an install replaces it: opened for
    // reading, deleting and changing its attributes, with no sharing at all. That fails while
    // another program holds it open, and where the user's rights or the file system forbid
    // deleting it or changing its attributes (an immutable file, a file of another owner).
    // Changes nothing a program sees: no attribute, content, or creation, access or write
    // time. False for a folder and for a path that cannot be opened.
    virtual bool CanOpenExclusively(const char* pszPath) = 0;
};

// The program's own: the real calls on Windows, the drive-mapping stand-in on Linux.
CFileOps& SystemFileOps();
