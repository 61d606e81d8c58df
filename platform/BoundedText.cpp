#include "BoundedText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

bool SafeCopy(char* pszDest, std::size_t nCapacity, const char* pszSource)
{
    std::size_t nLength = std::strlen(pszSource);
    if (nLength >= nCapacity)
        return false;
    std::memmove(pszDest, pszSource, nLength + 1);
    return true;
}

bool SafeAppend(char* pszDest, std::size_t nCapacity, const char* pszSource)
{
    std::size_t nHave = strnlen(pszDest, nCapacity);
    if (nHave >= nCapacity)
        return false;
    std::size_t nAdd = std::strlen(pszSource);
    if (nAdd >= nCapacity - nHave)
        return false;
    std::memmove(pszDest + nHave, pszSource, nAdd + 1);
    return true;
}

int FormatText(char* pszDest, std::size_t nCapacity, const char* pszFormat, va_list args)
{
#ifdef _WIN32
    // The formatter of the system's C runtime (msvcrt.dll, imported anyway), which reads the
    // formats the compiler checks printf-style calls against here; the compiler runtime's C99
    // vsnprintf is a formatter of its own of some 25 KB. _vsnprintf leaves a text that fills
    // the buffer unterminated, and _vscprintf tells the whole length.
    va_list copy;
    va_copy(copy, args);
    int nLength = _vscprintf(pszFormat, copy);
    va_end(copy);
    if (nCapacity == 0)
        return nLength;
    if (nLength < 0)
    {
        pszDest[0] = '\0';
        return nLength;
    }
    std::size_t nKeep = static_cast<std::size_t>(nLength) < nCapacity
                            ? static_cast<std::size_t>(nLength)
                            : nCapacity - 1;
    _vsnprintf(pszDest, nKeep, pszFormat, args);
    pszDest[nKeep] = '\0';
    return nLength;
#else
    return std::vsnprintf(pszDest, nCapacity, pszFormat, args);
#endif
}

bool SafeFormat(char* pszDest, std::size_t nCapacity, const char* pszFormat, ...)
{
    if (nCapacity == 0)
        return false;
    va_list args;
    va_start(args, pszFormat);
    int nWritten = FormatText(pszDest, nCapacity, pszFormat, args);
    va_end(args);
    if (nWritten < 0)
    {
        pszDest[0] = '\0';
        return false;
    }
    return static_cast<std::size_t>(nWritten) < nCapacity;
}
