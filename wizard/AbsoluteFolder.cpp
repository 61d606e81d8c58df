#include "AbsoluteFolder.h"

#include "BoundedText.h"

#include <cctype>

bool MakeFolderAbsolute(const std::string& strFolder, const FullPathFn& fullPath,
                        std::string& strAbsolute)
{
    if (strFolder.empty())
        return false;
    // The full-path operation would take "D:" as the current folder of drive D.
    const bool bBareDrive = strFolder.size() == 2 &&
                            std::isalpha(static_cast<unsigned char>(strFolder[0])) &&
                            strFolder[1] == ':';
    const std::string strPath = bBareDrive ? strFolder + "\\" : strFolder;

    char szFull[PATH_BUFFER];
    const unsigned long nLength = fullPath(strPath.c_str(), PATH_BUFFER, szFull);
    if (nLength == 0 || nLength >= PATH_BUFFER)
        return false;
    std::string strFull(szFull, nLength);
    // Every payload entry name begins with a separator of its own.
    while (!strFull.empty() && (strFull.back() == '\\' || strFull.back() == '/'))
        strFull.pop_back();
    if (strFull.empty())
        return false;
    strAbsolute = strFull;
    return true;
}
