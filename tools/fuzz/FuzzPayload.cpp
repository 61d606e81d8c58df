// libFuzzer target: arbitrary bytes as a payload archive for the installer's walk and as entry
// names for the classification and the name check. The walk writes through the in-memory
// stand-in of the file calls. The check before writing and the verification of the chosen
// streams run over the same bytes: all three must agree with the record walk on where the
// archive ends and which record is malformed, the check must change nothing, and an install
// that relies on a passed verification must end exactly as the plain one does. One input in
// FUZZ_PAYLOAD_REAL_SHARE (64 unless set; 1 for every input), picked by the input's hash so that a
// run can be repeated, goes again through the stand-in over a throwaway host folder, and both must
// agree: the result, every folder and file with its content and read-only mark, and the current
// folder.
#include "BlockAlloc.h"
#include "ClassifyEntry.h"
#include "DriveImage.h"
#include "EngineTexts.h"
#include "MappedFileOps.h"
#include "MemoryFileOps.h"
#include "OptionBits.h"
#include "PayloadReader.h"
#include "PayloadRecords.h"
#include "PayloadVerification.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Larger blocks are refused: that keeps memory bounded and takes the engine through its
// allocation failure.
constexpr std::size_t FUZZ_BLOCK_LIMIT = 64u << 20;
// The target folder on an empty drive C:.
const char g_szTarget[] = "C:\\t\\u";
const char g_szAbove[] = "C:\\t";

class CCappedAlloc : public CBlockAlloc
{
public:
    void* Allocate(std::size_t nBytes) override
    {
        if (nBytes > FUZZ_BLOCK_LIMIT)
            return nullptr;
        void* pBlock = SystemBlockAlloc().Allocate(nBytes);
        if (pBlock != nullptr)
            ++m_nLive;
        return pBlock;
    }
    void Release(void* pBlock) override
    {
        --m_nLive;
        SystemBlockAlloc().Release(pBlock);
    }
    int m_nLive = 0;
};

int RemoveEntry(const char* pszPath, const struct stat*, int, struct FTW* pFtw)
{
    // The drive's own folder stays.
    return pFtw->level == 0 ? 0 : std::remove(pszPath);
}

void Fail(const char* pszWhat)
{
    std::fprintf(stderr, "fuzz_payload: %s\n", pszWhat);
    std::abort();
}

// The throwaway host folder of the stand-in over host folders, as drive C:.
class CScratchDrive
{
public:
    CScratchDrive()
    {
        const char* pszTemp = std::getenv("TMPDIR");
        std::string strTemplate = std::string(pszTemp ? pszTemp : "/tmp") + "/fuzz-payload-XXXXXX";
        if (mkdtemp(strTemplate.data()) == nullptr)
            Fail("cannot make a scratch folder");
        m_strHost = strTemplate;
        m_files.MapDrive('C', m_strHost);
    }
    ~CScratchDrive()
    {
        Clear();
        rmdir(m_strHost.c_str());
    }

    CDriveImage Image() const { return HostDriveImage(m_strHost); }
    void Clear() const { nftw(m_strHost.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

    CMappedFileOps m_files;

private:
    std::string m_strHost;
};

// Everything written stays in the target folder: besides it and below it there is at most the
// folder above it (the folders above the target may be made on the way). The path is below the
// drive's root, with either separator.
void CheckContained(const std::string& strPath)
{
    const std::string strTarget = g_szTarget + 3;
    std::string strWindows = strPath;
    for (char& ch : strWindows)
        if (ch == '/')
            ch = '\\';
    if (strWindows != g_szAbove + 3 && strWindows != strTarget &&
        strWindows.compare(0, strTarget.size() + 1, strTarget + "\\") != 0)
        Fail(("written outside the target folder: " + strPath).c_str());
}

// A result as comparable text: null, a constant engine text or the formatted message.
std::string ResultText(const char* pszResult)
{
    if (pszResult == nullptr)
        return "(null)";
    if (pszResult == g_szMessage)
        return std::string("message ") + g_szMessage;
    return std::string("text ") + pszResult;
}

void CheckSameImage(const CDriveImage& memory, const CDriveImage& host)
{
    auto itMemory = memory.begin();
    auto itHost = host.begin();
    while (itMemory != memory.end() || itHost != host.end())
    {
        if (itMemory == memory.end() || (itHost != host.end() && itHost->first < itMemory->first))
            Fail(("only the host folder holds " + itHost->first).c_str());
        if (itHost == host.end() || itMemory->first < itHost->first)
            Fail(("only the memory holds " + itMemory->first).c_str());
        if (itMemory->second.substr(0, 2) != itHost->second.substr(0, 2))
            Fail(("the stand-ins differ in the kind or mark of " + itMemory->first).c_str());
        if (itMemory->second != itHost->second)
            Fail(("the stand-ins differ in the content of " + itMemory->first).c_str());
        ++itMemory;
        ++itHost;
    }
}

unsigned RealFileShare()
{
    const char* pszShare = std::getenv("FUZZ_PAYLOAD_REAL_SHARE");
    const long nShare = pszShare != nullptr ? std::strtol(pszShare, nullptr, 10) : 64;
    return nShare > 0 ? static_cast<unsigned>(nShare) : 64;
}

// Where the record walk stops: the offset of the terminator or of the malformed record.
struct CWalkEnd
{
    PayloadRecordKind m_nKind;
    std::size_t m_nOffset;
};

CWalkEnd WalkEnd(const std::uint8_t* pData, std::size_t nSize)
{
    CPayloadRecords records(pData, nSize);
    CPayloadRecord record;
    PayloadRecordKind nKind;
    while ((nKind = records.Next(record)) == PAYLOAD_RECORD_ENTRY)
    {
    }
    return {nKind, records.Offset()};
}

bool SameNodes(const std::map<std::string, CMemoryFileOps::CNode>& a,
               const std::map<std::string, CMemoryFileOps::CNode>& b)
{
    if (a.size() != b.size())
        return false;
    for (auto itA = a.begin(), itB = b.begin(); itA != a.end(); ++itA, ++itB)
        if (itA->first != itB->first || itA->second.m_bFolder != itB->second.m_bFolder ||
            itA->second.m_bReadOnly != itB->second.m_bReadOnly ||
            itA->second.m_strData != itB->second.m_strData)
            return false;
    return true;
}

// The check and the verification over s_verified, which has seen the same installs as the
// plain walk's stand-in so far (bSame); then, when they pass, the install relying on them,
// whose result and files must be the plain walk's.
void CheckVerifiedInstall(const std::uint8_t* pData, std::size_t nSize, int nOptions,
                          std::size_t nKeepBudget, const CWalkEnd& walk, CMemoryFileOps& verified,
                          const CMemoryFileOps& plain, const char* pszPlainResult, bool& bSame);

void CheckResult(const char* pszResult)
{
    if (pszResult == nullptr || pszResult == g_szMessage)
    {
        if (std::memchr(g_szMessage, '\0', sizeof g_szMessage) == nullptr)
            Fail("the message buffer lost its terminator");
        return;
    }
    for (const char* pszText : g_apszEngineText)
        if (pszResult == pszText)
            return;
    Fail("ExtractPayload returned a text that is neither an engine text nor the message");
}
} // namespace

namespace
{
void CheckVerifiedInstall(const std::uint8_t* pData, std::size_t nSize, int nOptions,
                          std::size_t nKeepBudget, const CWalkEnd& walk, CMemoryFileOps& verified,
                          const CMemoryFileOps& plain, const char* pszPlainResult, bool& bSame)
{
    const char* const pszDamaged = g_apszEngineText[TEXT_DECOMPRESSION_ERROR];
    CCappedAlloc memory;
    {
        CPayloadVerification verification(memory, nKeepBudget);
        const auto nodesBefore = verified.Nodes();
        const std::string strCurrent = verified.CurrentDirectory();
        const CInstallCheck check =
            verification.CheckAndVerify(pData, nSize, nOptions, g_szTarget, verified);
        if (!SameNodes(nodesBefore, verified.Nodes()) || strCurrent != verified.CurrentDirectory())
            Fail("the check or the verification changed the drive");
        // A malformed record is found by the verification whenever the check lets it look.
        if (walk.m_nKind == PAYLOAD_RECORD_MALFORMED && check.m_nResult == INSTALL_CHECK_PASSED)
            Fail("the verification passed a malformed archive");
        if (check.m_nResult == INSTALL_CHECK_DAMAGED && check.m_pszMessage != pszDamaged)
            Fail("the verification failed with another text");
        if (check.m_nResult != INSTALL_CHECK_PASSED)
        {
            // Nothing written here: the plain walk's files are no longer this drive's.
            bSame =
                bSame && pszPlainResult == nullptr && SameNodes(plain.Nodes(), verified.Nodes());
            if (check.m_nResult == INSTALL_CHECK_DAMAGED)
                bSame = false;
            return;
        }
        // Every chosen stream was found whole: the plain walk cannot have failed on one.
        if (pszPlainResult == pszDamaged)
            Fail("the verification passed a stream the reader could not inflate");

        CPayloadReader reader(verified, memory);
        reader.UseVerification(&verification);
        const char* pszResult = reader.ExtractPayload(pData, nSize, nOptions, g_szTarget);
        CheckResult(pszResult);
        if (bSame)
        {
            if (ResultText(pszResult) != ResultText(pszPlainResult))
                Fail(("the verified install differs in the result: " + ResultText(pszPlainResult) +
                      " / " + ResultText(pszResult))
                         .c_str());
            if (!SameNodes(plain.Nodes(), verified.Nodes()))
                Fail("the verified install wrote other files than the plain one");
        }
    }
    if (memory.m_nLive != 0)
        Fail("the verification or the install kept a block");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    // The input as a name: its bytes up to the first NUL, at most a name field's worth.
    char szName[PAYLOAD_NAME_FIELD] = {};
    std::memcpy(szName, pData, nSize < sizeof szName - 1 ? nSize : sizeof szName - 1);
    const int nCategory = ClassifyEntry(szName);
    if (nCategory != INSTALL_EXAMPLES && nCategory != INSTALL_DRIVERS &&
        nCategory != INSTALL_MANUALS)
        Fail("ClassifyEntry returned no single category");
    if (std::strncmp(szName, "\\examples", 9) == 0 && nCategory != INSTALL_EXAMPLES)
        Fail("a name below \\examples is not an example");
    IsSafeEntryName(szName);

    // The input as an archive, once with every category and once with the examples alone
    // (the others are skipped unread); the second walk finds the files of the first.
    static CMemoryFileOps s_memory;
    static CMemoryFileOps s_verified; // the same installs, each after a check and verification
    static CScratchDrive s_drive;
    static const unsigned s_nShare = RealFileShare();
    const std::string_view input(reinterpret_cast<const char*>(pData), nSize);
    const bool bOnHost = std::hash<std::string_view>()(input) % s_nShare == 0;
    if (bOnHost)
        s_drive.m_files.ChangeDir("C:\\"); // where the emptied memory drive starts
    const CWalkEnd walk = WalkEnd(pData, nSize);
    // Both ways of paying for the verification: the content kept (up to a budget that keeps
    // the fuzzer fast: declared sizes are anything), or inflated again.
    const std::size_t nKeepBudget = std::hash<std::string_view>()(input) % 2 == 0 ? 1u << 20 : 0;
    bool bSame = true;
    for (const int nOptions : {PAYLOAD_MASK, INSTALL_EXAMPLES})
    {
        CCappedAlloc memory;
        CPayloadReader reader(s_memory, memory);
        const char* pszResult = reader.ExtractPayload(pData, nSize, nOptions, g_szTarget);
        CheckResult(pszResult);
        if (memory.m_nLive != 0)
            Fail("ExtractPayload kept a decompression buffer");
        // The reader ends having read the name field of the terminator the record walk finds,
        // and never past a malformed record.
        if (pszResult == nullptr &&
            (walk.m_nKind != PAYLOAD_RECORD_END ||
             reader.m_pPayloadPos != pData + walk.m_nOffset + PAYLOAD_NAME_FIELD))
            Fail("the reader and the record walk differ on where the archive ends");
        CheckVerifiedInstall(pData, nSize, nOptions, nKeepBudget, walk, s_verified, s_memory,
                             pszResult, bSame);
        for (const auto& node : s_memory.Nodes())
            if (node.first.size() > 3)
                CheckContained(node.first.substr(3));
        if (!bOnHost)
            continue;

        const std::string strResult = ResultText(pszResult);
        CPayloadReader hostReader(s_drive.m_files, memory);
        const char* pszHostResult = hostReader.ExtractPayload(pData, nSize, nOptions, g_szTarget);
        CheckResult(pszHostResult);
        if (memory.m_nLive != 0)
            Fail("ExtractPayload kept a decompression buffer");
        if (ResultText(pszHostResult) != strResult)
            Fail(("the stand-ins differ in the result: " + strResult + " / " +
                  ResultText(pszHostResult))
                     .c_str());
        const CDriveImage hostImage = s_drive.Image();
        for (const auto& entry : hostImage)
            CheckContained(entry.first);
        CheckSameImage(MemoryDriveImage(s_memory), hostImage);
        if (s_memory.CurrentDirectory() != s_drive.m_files.CurrentDirectory())
            Fail(("the stand-ins differ in the current folder: " + s_memory.CurrentDirectory() +
                  " / " + s_drive.m_files.CurrentDirectory())
                     .c_str());
    }
    s_memory.Clear();
    s_verified.Clear();
    if (bOnHost)
        s_drive.Clear();
    return 0;
}
