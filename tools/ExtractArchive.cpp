/*
 * Converts a host folder into the engine's drive-and-backslash form and runs the installer's
 * extraction on an archive held in memory. ExtractArchive first runs and times
 * CPayloadVerification::CheckAndVerify and returns its message unless the check passed. Only then
 * does it hand the same verification object to the reader through UseVerification and time
 * ExtractPayload. The allocation totals come from a counting allocator wrapped around the reader's
 * memory only, since the verification allocates through SystemBlockAlloc directly.
 */
#include "ExtractArchive.h"

#include "BlockAlloc.h"
#include "FileOps.h"
#include "InstallCheck.h"
#include "PayloadReader.h"
#include "PayloadVerification.h"

#include <chrono>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

// On Windows the path is resolved against the current folder, falling back to the given text when
// resolution fails or would not fit MAX_PATH. Elsewhere, for example, "out/" with the current
// folder /tmp becomes "/tmp/out/", then "Z:\tmp\out\", then "Z:\tmp\out"; "/" ends up as "Z:".
std::string EngineTargetFolder(const std::string& strHostFolder)
{
#ifdef _WIN32
    char szFull[MAX_PATH];
    char* pszFilePart = nullptr;
    const DWORD nLength = GetFullPathNameA(strHostFolder.c_str(), MAX_PATH, szFull, &pszFilePart);
    std::string strFull = (nLength > 0 && nLength < MAX_PATH) ? szFull : strHostFolder;
#else
    std::string strFull = strHostFolder;
    if (strFull.empty() || strFull[0] != '/')
    {
        char szCwd[4096];
        if (getcwd(szCwd, sizeof szCwd) != nullptr)
            strFull = std::string(szCwd) + "/" + strFull;
    }
    for (char& ch : strFull)
        if (ch == '/')
            ch = '\\';
    strFull = "Z:" + strFull;
#endif
    // Every entry name begins with a separator of its own.
    while (!strFull.empty() && (strFull.back() == '\\' || strFull.back() == '/'))
        strFull.pop_back();
    return strFull;
}

const char* ExtractArchive(const unsigned char* pArchive, std::size_t cbArchive, int nOptions,
                           const std::string& strHostTarget, CExtractStats& stats)
{
    CCountingBlockAlloc memory(SystemBlockAlloc());
    CPayloadReader reader(SystemFileOps(), memory);
    const std::string strTarget = EngineTargetFolder(strHostTarget);
    // As the installer does, nothing is written when the files have no room or one they
    // replace is held open by another program.
    // Nor when a chosen stream is damaged: every one is inflated and found whole first.
    CPayloadVerification verification(SystemBlockAlloc());
    const auto verifyStart = std::chrono::steady_clock::now();
    const CInstallCheck check = verification.CheckAndVerify(pArchive, cbArchive, nOptions,
                                                            strTarget.c_str(), SystemFileOps());
    stats.m_nCheckMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - verifyStart)
            .count();
    // Lack of room maps to the installer's fixed install-folder message rather than the check's
    // own text. Any other result but a pass returns the check's message.
    if (check.m_nResult == INSTALL_CHECK_NO_ROOM)
        return g_szInstallDirError;
    if (check.m_nResult != INSTALL_CHECK_PASSED)
        return check.m_pszMessage;
    reader.UseVerification(&verification);
    const auto start = std::chrono::steady_clock::now();
    const char* pszResult = reader.ExtractPayload(pArchive, cbArchive, nOptions, strTarget.c_str());
    stats.m_nMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // These counts cover only allocations made through the counting wrapper, that is, those of the
    // reader.
    stats.m_nAllocations = memory.m_nAllocations;
    stats.m_nPeakBytes = memory.m_nPeakBytes;
    return pszResult;
}
