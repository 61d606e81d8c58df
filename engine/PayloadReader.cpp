#include "PayloadReader.h"

#include "BoundedText.h"
#include "ClassifyEntry.h"
#include "DirectoryPath.h"
#include "EngineTexts.h"
#include "PayloadVerification.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <zlib.h>

namespace
{
// The decompression buffer: one block, grown by release and fresh allocation of exactly the
// new size, never shrunk, released on every way out.
class CGrowingBuffer
{
public:
    explicit CGrowingBuffer(CBlockAlloc& memory) : m_memory(memory) {}
    ~CGrowingBuffer() { Release(); }

    // False when the block could not be allocated; no block is held then.
    bool Reserve(std::int32_t nSize)
    {
        if (m_nSize == -1 || m_nSize < nSize)
        {
            Release();
            m_pBlock = static_cast<unsigned char*>(m_memory.Allocate(nSize));
            if (m_pBlock == nullptr)
                return false;
            m_nSize = nSize;
        }
        return true;
    }
    void Release()
    {
        if (m_pBlock != nullptr)
            m_memory.Release(m_pBlock);
        m_pBlock = nullptr;
        m_nSize = -1;
    }
    unsigned char* Data() { return m_pBlock; }

private:
    CBlockAlloc& m_memory;
    unsigned char* m_pBlock = nullptr;
    std::int32_t m_nSize = -1;
};
} // namespace

bool CPayloadReader::ReadPayload(void* pDest, std::size_t nCount)
{
    if (static_cast<std::size_t>(m_pPayloadEnd - m_pPayloadPos) < nCount)
        return false;
    std::memcpy(pDest, m_pPayloadPos, nCount);
    m_pPayloadPos += nCount;
    return true;
}

bool CPayloadReader::SkipPayload(std::size_t nCount)
{
    if (static_cast<std::size_t>(m_pPayloadEnd - m_pPayloadPos) < nCount)
        return false;
    m_pPayloadPos += nCount;
    return true;
}

const char* CPayloadReader::ExtractPayload(const unsigned char* pArchive, std::size_t cbArchive,
                                           int nOptions, const char* pszTarget)
{
    m_pPayloadPos = pArchive;
    m_pPayloadEnd = pArchive + cbArchive;
    // The current folder may have moved since an earlier call: the first entry walks.
    m_szWalkedFolder[0] = '\0';
    m_nFilesWritten = 0;
    CGrowingBuffer buffer(m_memory);
    // A verification of this same archive and choice: its kept content is written as it is,
    // and what its check found decides whether anything needs clearing and removing.
    const CPayloadVerification* pVerified =
        m_pVerification != nullptr && m_pVerification->Covers(pArchive, cbArchive, nOptions)
            ? m_pVerification
            : nullptr;
    const bool bNothingToReplace = pVerified != nullptr && pVerified->NothingToReplaceAt(pszTarget);
    std::size_t nChosen = 0;

    for (;;)
    {
        // The record walk decides where the archive ends and which record is malformed; the
        // name field and the sizes are then copied out of the record it found whole.
        CPayloadRecord record;
        const PayloadRecordKind nKind = ReadPayloadRecord(m_pPayloadPos, m_pPayloadEnd, record);
        if (nKind == PAYLOAD_RECORD_MALFORMED)
            return g_apszEngineText[TEXT_DECOMPRESSION_ERROR];
        char szName[PAYLOAD_NAME_FIELD];
        ReadPayload(szName, sizeof szName);
        if (nKind == PAYLOAD_RECORD_END)
            return nullptr;

        const bool bSelected = (ClassifyEntry(szName) & nOptions) != 0;

        unsigned char abSizes[8];
        ReadPayload(abSizes, sizeof abSizes);
        const std::uint32_t nUncompressed = record.m_nUncompressed;
        const std::uint32_t nCompressed = record.m_nCompressed;

        // An empty entry needs no buffer; every other entry sizes it, selected or not.
        if (nUncompressed > 0 && !buffer.Reserve(static_cast<std::int32_t>(nUncompressed)))
            return g_apszEngineText[TEXT_MEMORY_ERROR];

        uLongf nProduced = nUncompressed;
        const void* pData = buffer.Data();
        if (bSelected)
        {
            const unsigned char* pKept = nullptr;
            std::size_t nKept = 0;
            if (pVerified != nullptr && pVerified->Content(nChosen, m_pPayloadPos, pKept, nKept))
            {
                // Inflated and found whole by the verification: written from there.
                pData = pKept;
                nProduced = static_cast<uLongf>(nKept);
            }
            else
            {
                Bytef bEmpty = 0;
                Bytef* pDest = nUncompressed > 0 ? buffer.Data() : &bEmpty;
                if (uncompress(pDest, &nProduced, m_pPayloadPos, nCompressed) != Z_OK)
                    return g_apszEngineText[TEXT_DECOMPRESSION_ERROR];
            }
            ++nChosen;
        }
        SkipPayload(nCompressed);

        if (bSelected)
        {
            const char* pszError =
                WriteEntry(pszTarget, szName, pData, nProduced, bNothingToReplace);
            if (pszError != nullptr)
                return pszError;
        }
    }
}

const char* CPayloadReader::WriteEntry(const char* pszTarget, const char* pszName,
                                       const void* pData, std::size_t nLength, bool bNothingThere)
{
    char szFull[PATH_BUFFER];
    if (!SafeCopy(szFull, pszTarget) || !SafeAppend(szFull, pszName) || !IsSafeEntryName(pszName))
        return FormatEngineMessage(TEXT_CANNOT_CREATE_FILE,
                                   (std::string(pszTarget) + pszName).c_str());

    // Where the check found nothing at any chosen path there is nothing to clear or remove.
    if (!bNothingThere)
        m_files.ClearAndRemove(szFull);

    char szFolder[PATH_BUFFER];
    SafeCopy(szFolder, szFull);
    if (char* pszLast = std::strrchr(szFolder, '\\'))
        *pszLast = '\0';
    if (!EnterEntryFolder(szFolder))
        return FormatEngineMessage(TEXT_CANNOT_CREATE_FILE, szFull);

    FileWriteResult nResult = m_files.WriteReadOnlyFile(szFull, pData, nLength);
    // A file made by this same call (two names for one file) is there after all.
    if (nResult == FILE_WRITE_NOT_CREATED && bNothingThere)
    {
        m_files.ClearAndRemove(szFull);
        nResult = m_files.WriteReadOnlyFile(szFull, pData, nLength);
    }
    if (nResult == FILE_WRITE_NOT_CREATED)
        return FormatEngineMessage(TEXT_CANNOT_CREATE_FILE, szFull);
    if (nResult == FILE_WRITE_FAILED)
        return FormatEngineMessage(TEXT_CANNOT_WRITE_FILE, szFull);
    ++m_nFilesWritten;
    return nullptr;
}

bool CPayloadReader::EnterEntryFolder(const char* pszFolder)
{
    // The full form against the current folder, as the walk would form it: the same text as
    // the folder the last walk ended in means the walk would only find every folder there and
    // enter them again, ending where the current folder already is.
    char szFull[PATH_BUFFER];
    const unsigned long nLength = m_files.FullPathName(pszFolder, PATH_BUFFER, szFull);
    const bool bFormed = nLength > 0 && nLength < PATH_BUFFER &&
                         (szFull[nLength - 1] == '\\' || SafeAppend(szFull, "\\"));
    if (bFormed && m_szWalkedFolder[0] != '\0' && std::strcmp(szFull, m_szWalkedFolder) == 0)
        return true;
    // Another folder: walked from the deepest folder it shares with the last one walked.
    const int nResult = m_szWalkedFolder[0] != '\0'
                            ? CreateDirectoryPathBelow(pszFolder, m_szWalkedFolder, m_files)
                            : CreateDirectoryPath(pszFolder, m_files);
    if (nResult != 0)
    {
        m_szWalkedFolder[0] = '\0';
        return false;
    }
    if (!bFormed || !SafeCopy(m_szWalkedFolder, szFull))
        m_szWalkedFolder[0] = '\0';
    return true;
}
