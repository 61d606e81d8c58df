/*
 * Creates shell link files through COM and finds the shell's special folders. CreateShortcut gets
 * an IShellLinkA object and its IPersistFile, sets the target and working folder, then saves. Once
 * the link object exists, every return releases the interfaces it obtained. GetShellFolderPath
 * turns a CSIDL number into a path ending in a backslash.
 */
#include "Shortcut.h"

#include "BoundedText.h"

#include <objbase.h>
#include <shlobj.h>

#include <cstring>

HRESULT CreateShortcut(const char* pszLink, const char* pszTarget, const char* pszWorkingDir)
{
    IShellLinkA* pShellLink = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&pShellLink));
    if (FAILED(hr))
        return hr;
    IPersistFile* pPersistFile = nullptr;
    hr = pShellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pPersistFile));
    if (FAILED(hr))
    {
        pShellLink->Release();
        return hr;
    }

    hr = pShellLink->SetPath(pszTarget);
    if (SUCCEEDED(hr))
        hr = pShellLink->SetWorkingDirectory(pszWorkingDir);
    if (SUCCEEDED(hr))
    {
        WCHAR wszLink[MAX_PATH];
        // The -1 length converts the terminator too. A link path needing more than MAX_PATH UTF-16
        // units makes the conversion return 0, which is reported as a name too long.
        if (MultiByteToWideChar(CP_ACP, 0, pszLink, -1, wszLink, MAX_PATH) != 0)
            hr = pPersistFile->Save(wszLink, TRUE);
        else
            hr = HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE);
    }

    pPersistFile->Release();
    pShellLink->Release();
    // Other success codes from the calls, such as S_FALSE, come back as plain S_OK.
    return FAILED(hr) ? hr : S_OK;
}

BOOL GetShellFolderPath(int nFolder, char* pszPath)
{
    LPITEMIDLIST pItems = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, nFolder, &pItems)))
        return FALSE;
    const BOOL bConverted = SHGetPathFromIDListA(pItems, pszPath);
    // The ID list is freed before the length checks, so no later return leaks it.
    CoTaskMemFree(pItems);
    if (!bConverted)
        return FALSE;
    const std::size_t nLength = strnlen(pszPath, MAX_PATH);
    if (nLength == MAX_PATH)
        return FALSE;
    if ((nLength == 0 || pszPath[nLength - 1] != '\\') && !SafeAppend(pszPath, MAX_PATH, "\\"))
        return FALSE;
    return TRUE;
}
