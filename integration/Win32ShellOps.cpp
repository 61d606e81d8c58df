/*
 * Windows implementation of CShellOps: shortcut and folder lookups go to the functions of
 * Shortcut.h, and folder creation goes to CreateDirectoryA.
 */
#include "ShellOps.h"
#include "Shortcut.h"

namespace
{
class CWin32ShellOps : public CShellOps
{
public:
    unsigned long CreateShortcut(const char* pszLink, const char* pszTarget,
                                 const char* pszWorkingDir) override
    {
        return static_cast<unsigned long>(::CreateShortcut(pszLink, pszTarget, pszWorkingDir));
    }
    bool GetShellFolderPath(int nFolder, char* pszPath) override
    {
        return ::GetShellFolderPath(nFolder, pszPath) != FALSE;
    }
    unsigned long MakeFolder(const char* pszPath) override
    {
        if (CreateDirectoryA(pszPath, nullptr))
            return 0;
        const DWORD nError = GetLastError();
        // An existing group folder is fine; a file of that name is not.
        const DWORD nAttributes = GetFileAttributesA(pszPath);
        if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return 0;
        // The error was read before GetFileAttributesA could overwrite it. A 0 still reports a
        // failure, as ERROR_CANNOT_MAKE.
        return nError != 0 ? nError : ERROR_CANNOT_MAKE;
    }
    void RemoveFile(const char* pszPath) override { DeleteFileA(pszPath); }
};
} // namespace

CShellOps& SystemShellOps()
{
    // A function-local static, built on the first call and shared by every caller after.
    static CWin32ShellOps s_shell;
    return s_shell;
}
