// Walks a payload archive and writes the entries of the chosen option categories, read-only,
// below a target folder.
#pragma once

#include "BlockAlloc.h"
#include "BoundedText.h"
#include "FileOps.h"
#include "PayloadRecords.h"

class CPayloadVerification;

#include <cstddef>

class CPayloadReader
{
public:
    CPayloadReader(CFileOps& files, CBlockAlloc& memory) : m_files(files), m_memory(memory) {}

    // Writes every entry whose category shares a bit with nOptions below pszTarget (a folder
    // without a trailing separator). Returns null on success or the text to show: a constant
    // engine text or the formatted message buffer. Never reads beyond cbArchive bytes.
    const char* ExtractPayload(const unsigned char* pArchive, std::size_t cbArchive, int nOptions,
                               const char* pszTarget);

    // A verification that the calls may rely on (null: none). When it covers the call's
    // archive and choice, its kept content is written instead of inflating again, and where
    // its check found nothing at any chosen path nothing is cleared or removed first.
    void UseVerification(const CPayloadVerification* pVerification)
    {
        m_pVerification = pVerification;
    }

    // How many files the last call wrote whole (read-only), up to its first failure.
    int FilesWritten() const { return m_nFilesWritten; }

    // The next unread byte of the archive.
    const unsigned char* m_pPayloadPos = nullptr;

private:
    // Copies nCount bytes from the read position and advances it; false (nothing copied) when
    // fewer than nCount bytes are left.
    bool ReadPayload(void* pDest, std::size_t nCount);
    bool SkipPayload(std::size_t nCount);
    const char* WriteEntry(const char* pszTarget, const char* pszName, const void* pData,
                           std::size_t nLength, bool bNothingThere);

    // Makes sure the entry's folder exists and is the current folder: walks it only when its
    // full form differs from the folder the last walk completed, and then from the deepest
    // folder the two share (the folders above it were all found or made by that walk).
    bool EnterEntryFolder(const char* pszFolder);

    CFileOps& m_files;
    CBlockAlloc& m_memory;
    const unsigned char* m_pPayloadEnd = nullptr;
    // The full form (with its trailing separator) of the folder that the last walk of this
    // call completed and entered; empty when there is none or the last walk failed. Between
    // two entries nothing else changes the current folder.
    char m_szWalkedFolder[PATH_BUFFER] = {};
    int m_nFilesWritten = 0;
    const CPayloadVerification* m_pVerification = nullptr;
};
