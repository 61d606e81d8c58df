#include "MappedFileOps.h"

#include "WindowsPath.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
char DriveKey(char chDrive)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(chDrive)));
}

bool IsReadOnlyFile(const std::string& strHost)
{
    struct stat st;
    return stat(strHost.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}
} // namespace

CMappedFileOps::CMappedFileOps()
{
    MapDrive('Z', "/");
    char szCwd[4096];
    if (getcwd(szCwd, sizeof szCwd) != nullptr)
    {
        std::string strFolder = std::string("Z:") + szCwd;
        for (char& ch : strFolder)
            if (ch == '/')
                ch = '\\';
        m_driveFolders['Z'] = strFolder;
    }
}

void CMappedFileOps::MapDrive(char chDrive, const std::string& strHostFolder)
{
    std::string strHost = strHostFolder;
    while (strHost.size() > 1 && strHost.back() == '/')
        strHost.pop_back();
    m_driveHosts[DriveKey(chDrive)] = strHost;
}

std::string CMappedFileOps::DriveFolder(char chDrive) const
{
    auto it = m_driveFolders.find(DriveKey(chDrive));
    if (it != m_driveFolders.end())
        return it->second;
    return std::string(1, DriveKey(chDrive)) + ":\\";
}

std::string CMappedFileOps::CurrentDirectory() const
{
    return DriveFolder(m_chCurrentDrive);
}

bool CMappedFileOps::Resolve(const char* pszPath, std::string& strFull) const
{
    return ResolveFullPath(
        pszPath, m_chCurrentDrive, [this](char chDrive) { return DriveFolder(chDrive); }, strFull);
}

std::string CMappedFileOps::HostPath(const std::string& strWindowsPath) const
{
    std::string strFull;
    if (!Resolve(strWindowsPath.c_str(), strFull) || strFull.size() < 3 || strFull[1] != ':')
        return std::string();
    auto it = m_driveHosts.find(DriveKey(strFull[0]));
    if (it == m_driveHosts.end())
        return std::string();
    std::string strHost = it->second;
    std::string strRest = strFull.substr(3);
    for (char& ch : strRest)
        if (ch == '\\')
            ch = '/';
    if (strRest.empty())
        return strHost;
    if (strHost.back() != '/')
        strHost += '/';
    return strHost + strRest;
}

unsigned long CMappedFileOps::FullPathName(const char* pszPath, unsigned long nCapacity,
                                           char* pszBuffer)
{
    std::string strFull;
    if (!Resolve(pszPath, strFull))
        return 0;
    return CopyFullPath(strFull, nCapacity, pszBuffer);
}

int CMappedFileOps::MakeDir(const char* pszPath)
{
    std::string strHost = HostPath(pszPath);
    if (strHost.empty())
        return -1;
    return mkdir(strHost.c_str(), 0777) == 0 ? 0 : -1;
}

int CMappedFileOps::ChangeDir(const char* pszPath)
{
    std::string strFull;
    std::string strHost = HostPath(pszPath);
    struct stat st;
    if (strHost.empty() || !Resolve(pszPath, strFull) || stat(strHost.c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode))
        return -1;
    // The current folder is kept without a trailing separator, except at a drive root.
    while (strFull.size() > 3 && strFull.back() == '\\')
        strFull.pop_back();
    char chDrive = DriveKey(strFull[0]);
    m_driveFolders[chDrive] = strFull;
    m_chCurrentDrive = chDrive;
    return 0;
}

int CMappedFileOps::Access(const char* pszPath, int /*nMode*/)
{
    std::string strHost = HostPath(pszPath);
    return !strHost.empty() && access(strHost.c_str(), F_OK) == 0 ? 0 : -1;
}

int CMappedFileOps::ChangeMode(const char* pszPath, int nMode)
{
    std::string strHost = HostPath(pszPath);
    struct stat st;
    if (strHost.empty() || stat(strHost.c_str(), &st) != 0)
        return -1;
    // A folder's read-only mark stops nobody from creating or removing files in it on Windows;
    // the host folder keeps its mode, which lets its owner do that whether root or not.
    if (S_ISDIR(st.st_mode))
        return 0;
    return chmod(strHost.c_str(), (nMode & FILE_MODE_WRITE) ? 0644 : 0444) == 0 ? 0 : -1;
}

int CMappedFileOps::Remove(const char* pszPath)
{
    std::string strHost = HostPath(pszPath);
    if (strHost.empty() || IsReadOnlyFile(strHost))
        return -1;
    return unlink(strHost.c_str()) == 0 ? 0 : -1;
}

void* CMappedFileOps::Open(const char* pszPath, const char* pszMode)
{
    std::string strHost = HostPath(pszPath);
    if (strHost.empty())
        return nullptr;
    bool bWrites = std::strpbrk(pszMode, "wa+") != nullptr;
    if (bWrites && IsReadOnlyFile(strHost))
        return nullptr;
    return std::fopen(strHost.c_str(), pszMode);
}

std::size_t CMappedFileOps::Write(const void* pData, std::size_t nSize, std::size_t nCount,
                                  void* pFile)
{
    return std::fwrite(pData, nSize, nCount, static_cast<std::FILE*>(pFile));
}

int CMappedFileOps::Close(void* pFile)
{
    return std::fclose(static_cast<std::FILE*>(pFile));
}

bool CMappedFileOps::VolumeRoot(const char* pszFolder, std::string& strRoot)
{
    std::string strFull;
    struct stat st;
    const std::string strHost = HostPath(pszFolder);
    if (strHost.empty() || !Resolve(pszFolder, strFull) || stat(strHost.c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode))
        return false;
    while (strFull.size() > 3 && strFull.back() == '\\')
        strFull.pop_back();
    // Up the drive's folders while the one above lies on the same device: the last one is the
    // drive's root or the folder another file system is mounted at.
    while (strFull.size() > 3)
    {
        const std::size_t nLast = strFull.rfind('\\');
        const std::string strParent = strFull.substr(0, nLast < 3 ? 3 : nLast);
        const std::string strParentHost = HostPath(strParent);
        struct stat stParent;
        if (strParentHost.empty() || stat(strParentHost.c_str(), &stParent) != 0 ||
            stParent.st_dev != st.st_dev)
            break;
        strFull = strParent;
    }
    if (strFull.back() != '\\')
        strFull += '\\';
    strRoot = strFull;
    return true;
}

bool CMappedFileOps::VolumeSpace(const char* pszRoot, unsigned long long& nFreeBytes,
                                 unsigned long& nAllocationUnit, std::string& strIdentity)
{
    std::string strHost = HostPath(pszRoot);
    struct statvfs vfs;
    struct stat st;
    if (strHost.empty() || statvfs(strHost.c_str(), &vfs) != 0 || stat(strHost.c_str(), &st) != 0)
        return false;
    nFreeBytes = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
    nAllocationUnit = static_cast<unsigned long>(vfs.f_frsize);
    // The device, whichever drive letter or folder leads to it.
    strIdentity =
        "device " + std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
    return true;
}

long long CMappedFileOps::FileSize(const char* pszPath)
{
    std::string strHost = HostPath(pszPath);
    struct stat st;
    if (strHost.empty() || stat(strHost.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<long long>(st.st_size);
}

bool CMappedFileOps::CanOpenExclusively(const char* pszPath)
{
    std::string strHost = HostPath(pszPath);
    if (strHost.empty())
        return false;
    // An open without a read changes no time.
    const int nFile = open(strHost.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFile < 0)
        return false;
    struct stat st;
    bool bReplaceable = fstat(nFile, &st) == 0 && S_ISREG(st.st_mode);
    // An immutable or append-only file can be neither deleted nor changed, even by root. A file
    // system without these marks does not answer, which is no refusal.
    int nFlags = 0;
    if (bReplaceable && ioctl(nFile, FS_IOC_GETFLAGS, &nFlags) == 0 &&
        (nFlags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0)
        bReplaceable = false;
    close(nFile);
    if (!bReplaceable)
        return false;

    // Deleting needs a folder the user may write in (on a file system that is not read-only);
    // in a sticky folder, also the file's or the folder's ownership. Changing the read-only
    // mark needs the file's ownership. Root may do all of it.
    const std::size_t nSlash = strHost.rfind('/');
    const std::string strFolder = nSlash == 0 ? std::string("/") : strHost.substr(0, nSlash);
    struct stat stFolder;
    if (nSlash == std::string::npos || stat(strFolder.c_str(), &stFolder) != 0 ||
        faccessat(AT_FDCWD, strFolder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    const uid_t nUser = geteuid();
    if (nUser == 0)
        return true;
    if ((stFolder.st_mode & S_ISVTX) != 0 && st.st_uid != nUser && stFolder.st_uid != nUser)
        return false;
    return st.st_uid == nUser;
}

namespace
{
// The program's own stand-in: a file is written with the fewest host calls. (The tests that
// inject faults into single calls derive from CMappedFileOps, which keeps the calls apart.)
class CSystemMappedFileOps : public CMappedFileOps
{
public:
    FileWriteResult WriteReadOnlyFile(const char* pszPath, const void* pData,
                                      std::size_t nLength) override
    {
        const std::string strHost = HostPath(pszPath);
        if (strHost.empty())
            return FILE_WRITE_NOT_CREATED;
        // Made read-only at creation; a file already there is replaced as Windows does, which
        // refuses a read-only one.
        int nFile = open(strHost.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
        if (nFile < 0 && errno == EEXIST && !IsReadOnlyFile(strHost))
        {
            nFile = open(strHost.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0444);
            if (nFile >= 0 && fchmod(nFile, 0444) != 0)
            {
                close(nFile);
                return FILE_WRITE_FAILED;
            }
        }
        if (nFile < 0)
            return FILE_WRITE_NOT_CREATED;
        const char* p = static_cast<const char*>(pData);
        std::size_t nLeft = nLength;
        while (nLeft > 0)
        {
            const ssize_t nWritten = write(nFile, p, nLeft);
            if (nWritten <= 0)
                break;
            p += nWritten;
            nLeft -= static_cast<std::size_t>(nWritten);
        }
        if (nLeft > 0)
            fchmod(nFile, 0644); // a file that failed stays writable with what reached it
        const bool bClosed = close(nFile) == 0;
        if (nLeft > 0 || !bClosed)
        {
            if (nLeft == 0)
                chmod(strHost.c_str(), 0644);
            return FILE_WRITE_FAILED;
        }
        return FILE_WRITE_DONE;
    }
};
} // namespace

CFileOps& SystemFileOps()
{
    static CSystemMappedFileOps s_ops;
    return s_ops;
}
