/*
 * Reads one archive record at a time, checking every field against the archive's end before taking
 * it, and judges whether an entry name stays below the target folder. ReadPayloadRecord is the
 * only code that turns bytes into a CPayloadRecord, and CPayloadRecords moves forward by its
 * m_pNext.
 */
#include "PayloadRecords.h"

#include <cstring>

namespace
{
std::uint32_t LittleEndian32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
} // namespace

PayloadRecordKind ReadPayloadRecord(const unsigned char* pPos, const unsigned char* pEnd,
                                    CPayloadRecord& record)
{
    const std::size_t nLeft = static_cast<std::size_t>(pEnd - pPos);
    if (nLeft < PAYLOAD_NAME_FIELD)
        return PAYLOAD_RECORD_MALFORMED; // no terminator
    if (pPos[0] == '\0')
        return PAYLOAD_RECORD_END;
    if (std::memchr(pPos, '\0', PAYLOAD_NAME_FIELD) == nullptr || nLeft < PAYLOAD_RECORD_HEADER)
        return PAYLOAD_RECORD_MALFORMED;
    const std::uint32_t nUncompressed = LittleEndian32(pPos + PAYLOAD_NAME_FIELD);
    const std::uint32_t nCompressed = LittleEndian32(pPos + PAYLOAD_NAME_FIELD + 4);
    // nLeft is at least 264 here, so the subtraction cannot wrap, and comparing the remainder
    // keeps pointer arithmetic from passing pEnd. Example: with 300 bytes left, 36 remain after
    // the header, so a compressed size of 37 is malformed.
    if (nUncompressed > INT32_MAX || nCompressed > INT32_MAX ||
        nLeft - PAYLOAD_RECORD_HEADER < nCompressed)
        return PAYLOAD_RECORD_MALFORMED;
    record.m_pszName = reinterpret_cast<const char*>(pPos);
    record.m_nUncompressed = nUncompressed;
    record.m_nCompressed = nCompressed;
    record.m_pStream = pPos + PAYLOAD_RECORD_HEADER;
    record.m_pNext = record.m_pStream + nCompressed;
    return PAYLOAD_RECORD_ENTRY;
}

bool IsSafeEntryName(const char* pszName)
{
    // Without a leading separator the name would extend the target folder's own last name
    // ("C:\LV" + "2\x.vi" is "C:\LV2\x.vi") and so write beside it.
    if (pszName[0] != '\\' && pszName[0] != '/')
        return false;
    if (std::strchr(pszName, ':') != nullptr)
        return false;
    const char* pszPart = pszName;
    // Splits the name at each separator and rejects a part that is exactly two dots, so "\a\..\b"
    // fails while "\a\...\b" and "\..x" pass.
    for (const char* p = pszName;; ++p)
    {
        if (*p == '\\' || *p == '/' || *p == '\0')
        {
            if (p - pszPart == 2 && pszPart[0] == '.' && pszPart[1] == '.')
                return false;
            if (*p == '\0')
                return true;
            pszPart = p + 1;
        }
    }
}
