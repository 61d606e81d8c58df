// The verification before an install creates or replaces anything: every chosen entry's
// stream is inflated and must be whole (complete, its Adler-32 right, no more bytes than its
// declared size). Entries that are not chosen stay unread.
//
// The inflated content is kept in one block when it fits the budget, and the install then
// writes it from there instead of inflating every stream a second time; above the budget each
// stream is inflated through a small window and dropped, and the install inflates again.
#pragma once

#include "BlockAlloc.h"
#include "BoundedText.h"
#include "InstallCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The most inflated content kept for the install, and the most that the kept content and the
// archive (mapped, not copied) may take together: the install stays well below 64 MiB.
constexpr std::size_t PAYLOAD_KEEP_BUDGET = 40u << 20;
constexpr std::size_t PAYLOAD_KEEP_WITH_ARCHIVE = 56u << 20;

class CPayloadVerification
{
public:
    explicit CPayloadVerification(CBlockAlloc& memory,
                                  std::size_t nKeepBudget = PAYLOAD_KEEP_BUDGET)
        : m_memory(memory), m_nKeepBudget(nKeepBudget)
    {
    }
    ~CPayloadVerification() { Forget(); }
    CPayloadVerification(const CPayloadVerification&) = delete;
    CPayloadVerification& operator=(const CPayloadVerification&) = delete;

    // Verifies the streams of the entries whose category shares a bit with nOptions. Null when
    // every one is whole, otherwise "Decompression error" (also for a malformed record, where
    // the install would stop with the same text).
    const char* Verify(const unsigned char* pArchive, std::size_t cbArchive, int nOptions);

    // The check before writing (CheckInstallTarget) and, when it passes, the verification for
    // the same target: INSTALL_CHECK_DAMAGED with "Decompression error" when a stream is not
    // whole. What the check found (m_bNothingToReplace) is kept for the install.
    CInstallCheck CheckAndVerify(const unsigned char* pArchive, std::size_t cbArchive, int nOptions,
                                 const char* pszTarget, CFileOps& files);

    // Whether the last Verify of this archive and these options passed.
    bool Covers(const unsigned char* pArchive, std::size_t cbArchive, int nOptions) const
    {
        return m_bVerified && pArchive == m_pArchive && cbArchive == m_cbArchive &&
               nOptions == m_nOptions;
    }
    // True when the check that preceded the verification, for the target pszTarget, found
    // nothing at any chosen path.
    bool NothingToReplaceAt(const char* pszTarget) const
    {
        return m_bNothingToReplace && std::strcmp(pszTarget, m_szTarget) == 0;
    }
    // Whether the inflated content is kept (within the budget).
    bool KeepsContent() const { return m_pKept != nullptr; }
    // The kept content of the n-th chosen entry (0 first), whose stream begins at pStream;
    // false when it is not kept or the entry is not that one.
    bool Content(std::size_t nChosen, const unsigned char* pStream, const unsigned char*& pData,
                 std::size_t& nLength) const;

    // Releases the kept content and forgets the last verification.
    void Forget();

private:
    struct CKeptEntry
    {
        const unsigned char* m_pStream;
        std::size_t m_nOffset;
        std::size_t m_nLength;
    };

    CBlockAlloc& m_memory;
    std::size_t m_nKeepBudget;
    // One block: the table of the chosen entries, then their content.
    unsigned char* m_pKept = nullptr;
    CKeptEntry* m_pEntries = nullptr;
    std::size_t m_nEntries = 0;
    unsigned char* m_pContent = nullptr;
    const unsigned char* m_pArchive = nullptr;
    std::size_t m_cbArchive = 0;
    int m_nOptions = 0;
    bool m_bVerified = false;
    bool m_bNothingToReplace = false;
    char m_szTarget[PATH_BUFFER] = {};
};

// Whether one zlib stream is whole: it ends, its Adler-32 is right and it inflates to at most
// nDeclared bytes. Inflates through a small window and keeps nothing; nProduced is what it
// yielded.
bool IsStreamWhole(const unsigned char* pStream, std::uint32_t nCompressed, std::uint32_t nDeclared,
                   std::size_t& nProduced);
