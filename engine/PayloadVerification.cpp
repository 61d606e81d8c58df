/*
 * Inflates every chosen entry before the install writes anything, either into one kept block or
 * through a discarded window, and remembers the archive, options and target the result holds for.
 * Verify walks the headers twice: first to count the chosen entries and sum their declared sizes,
 * then to inflate them. CheckAndVerify runs the target check first and calls Verify only when it
 * passes. Forget resets every field, and Content hands out an entry's kept bytes only when both
 * its index and its stream pointer match.
 */
#include "PayloadVerification.h"

#include "ClassifyEntry.h"
#include "EngineTexts.h"
#include "PayloadRecords.h"

#include <zlib.h>

bool IsStreamWhole(const unsigned char* pStream, std::uint32_t nCompressed, std::uint32_t nDeclared,
                   std::size_t& nProduced)
{
    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    // Both sizes are below 2^31, so the whole stream is offered at once.
    stream.next_in = const_cast<Bytef*>(pStream);
    stream.avail_in = nCompressed;
    Bytef abWindow[16384];
    int nResult = Z_OK;
    // Stops as soon as output passes the declared size, so an oversized stream is never inflated
    // to its end. Example: declared 100, and the first window yields 16384 bytes, so the loop ends
    // with Z_OK and the result is false.
    while (nResult == Z_OK && stream.total_out <= nDeclared)
    {
        stream.next_out = abWindow;
        stream.avail_out = sizeof abWindow;
        nResult = inflate(&stream, Z_NO_FLUSH);
    }
    nProduced = stream.total_out;
    inflateEnd(&stream);
    // Z_BUF_ERROR: the input ran out before the stream's end; Z_NEED_DICT: not ours to give.
    return nResult == Z_STREAM_END && nProduced <= nDeclared;
}

void CPayloadVerification::Forget()
{
    if (m_pKept != nullptr)
        m_memory.Release(m_pKept);
    m_pKept = nullptr;
    m_pEntries = nullptr;
    m_nEntries = 0;
    m_pContent = nullptr;
    m_bVerified = false;
    m_bNothingToReplace = false;
    m_szTarget[0] = '\0';
}

const char* CPayloadVerification::Verify(const unsigned char* pArchive, std::size_t cbArchive,
                                         int nOptions)
{
    // Clearing first leaves m_bVerified false on every early return, so Covers rejects a failed
    // call.
    Forget();
    m_pArchive = pArchive;
    m_cbArchive = cbArchive;
    m_nOptions = nOptions;

    // First the headers: the chosen entries and the room their content needs.
    CPayloadRecords records(pArchive, cbArchive);
    CPayloadRecord record;
    std::size_t nChosen = 0;
    // Each size is below 2^31, so summing them in 64 bits cannot wrap before the budget is
    // compared.
    unsigned long long nContent = 0;
    PayloadRecordKind nKind;
    while ((nKind = records.Next(record)) == PAYLOAD_RECORD_ENTRY)
        if (ClassifyEntry(record.m_pszName) & nOptions)
        {
            ++nChosen;
            nContent += record.m_nUncompressed;
        }
    if (nKind == PAYLOAD_RECORD_MALFORMED)
        return g_apszEngineText[TEXT_DECOMPRESSION_ERROR];

    // Kept when it fits the budget and the block can be had; otherwise verified through a
    // small window (the install inflates again).
    if (nContent > 0 && nContent <= m_nKeepBudget &&
        nContent + cbArchive <= PAYLOAD_KEEP_WITH_ARCHIVE)
    {
        const std::size_t nTable = nChosen * sizeof(CKeptEntry);
        m_pKept = static_cast<unsigned char*>(
            m_memory.Allocate(nTable + static_cast<std::size_t>(nContent)));
        if (m_pKept != nullptr)
        {
            m_pEntries = reinterpret_cast<CKeptEntry*>(m_pKept);
            m_pContent = m_pKept + nTable;
        }
    }

    CPayloadRecords again(pArchive, cbArchive);
    std::size_t nOffset = 0;
    while (again.Next(record) == PAYLOAD_RECORD_ENTRY)
    {
        if ((ClassifyEntry(record.m_pszName) & nOptions) == 0)
            continue;
        std::size_t nProduced = 0;
        // Empty entries are checked through the window even in the kept path, because no room was
        // reserved for them.
        if (m_pKept != nullptr && record.m_nUncompressed > 0)
        {
            // The install's own call, into the entry's place in the block.
            uLongf nLength = record.m_nUncompressed;
            // nLength starts as the declared size, so a stream yielding more is reported as an
            // error, not truncated.
            if (uncompress(m_pContent + nOffset, &nLength, record.m_pStream,
                           record.m_nCompressed) != Z_OK)
            {
                Forget();
                return g_apszEngineText[TEXT_DECOMPRESSION_ERROR];
            }
            nProduced = nLength;
        }
        else if (!IsStreamWhole(record.m_pStream, record.m_nCompressed, record.m_nUncompressed,
                                nProduced))
        {
            Forget();
            return g_apszEngineText[TEXT_DECOMPRESSION_ERROR];
        }
        if (m_pKept != nullptr)
            m_pEntries[m_nEntries++] = {record.m_pStream, nOffset, nProduced};
        // Advances by the declared size, not the produced one. Example: entries declared 10 and 20
        // sit at offsets 0 and 10, even if the first yields fewer bytes.
        nOffset += record.m_nUncompressed;
    }
    m_bVerified = true;
    return nullptr;
}

CInstallCheck CPayloadVerification::CheckAndVerify(const unsigned char* pArchive,
                                                   std::size_t cbArchive, int nOptions,
                                                   const char* pszTarget, CFileOps& files)
{
    CInstallCheck check = CheckInstallTarget(pArchive, cbArchive, nOptions, pszTarget, files);
    if (check.m_nResult != INSTALL_CHECK_PASSED)
    {
        Forget();
        return check;
    }
    if (const char* pszError = Verify(pArchive, cbArchive, nOptions))
    {
        check.m_nResult = INSTALL_CHECK_DAMAGED;
        check.m_pszMessage = pszError;
        return check;
    }
    // A target too long for m_szTarget leaves m_bNothingToReplace false, so the install clears and
    // removes as usual.
    m_bNothingToReplace = check.m_bNothingToReplace && SafeCopy(m_szTarget, pszTarget);
    return check;
}

bool CPayloadVerification::Content(std::size_t nChosen, const unsigned char* pStream,
                                   const unsigned char*& pData, std::size_t& nLength) const
{
    // Comparing the stream pointer rejects an index that counts chosen entries differently from
    // Verify.
    if (m_pKept == nullptr || nChosen >= m_nEntries || m_pEntries[nChosen].m_pStream != pStream)
        return false;
    pData = m_pContent + m_pEntries[nChosen].m_nOffset;
    nLength = m_pEntries[nChosen].m_nLength;
    return true;
}
