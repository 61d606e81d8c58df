#include "SetupLogFile.h"

CSetupLogFile::~CSetupLogFile()
{
    if (m_hFile != INVALID_HANDLE_VALUE)
        ::CloseHandle(m_hFile);
}

bool CSetupLogFile::Open(const char* pszPath)
{
    const DWORD nNeeded = ::GetFullPathNameA(pszPath, 0, nullptr, nullptr);
    if (nNeeded == 0)
        return false;
    std::string strFull(nNeeded, '\0');
    const DWORD nLength = ::GetFullPathNameA(pszPath, nNeeded, &strFull[0], nullptr);
    if (nLength == 0 || nLength >= nNeeded)
        return false;
    strFull.resize(nLength);
    // Opened once, without following a link at the path, and checked through that handle: what
    // is checked is what is written, whatever happens at the path meanwhile. Nothing is
    // changed before the check (OPEN_ALWAYS, not CREATE_ALWAYS, which would empty the file a
    // link points to), and others may only read it while it is open.
    HANDLE hFile =
        ::CreateFileA(strFull.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool bPlainFile =
        ::GetFileInformationByHandle(hFile, &info) && info.nNumberOfLinks <= 1 &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
    // A plain file left from an earlier run is replaced: emptied through the same handle.
    if (!bPlainFile ||
        ::SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !::SetEndOfFile(hFile))
    {
        ::CloseHandle(hFile);
        return false;
    }
    m_hFile = hFile;
    m_strPath = strFull;
    return true;
}

void CSetupLogFile::WriteLine(const std::string& strLine)
{
    if (m_hFile == INVALID_HANDLE_VALUE)
        return;
    const std::string strOut = strLine + "\r\n";
    DWORD nWritten = 0;
    ::WriteFile(m_hFile, strOut.data(), static_cast<DWORD>(strOut.size()), &nWritten, nullptr);
}
