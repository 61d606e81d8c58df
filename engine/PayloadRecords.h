// The payload archive's record walk, the one place that decides where each record lies, where
// the archive ends and which record is malformed. The reader, the check before writing and the
// verification all walk with it.
//
// Archive layout: entry records of a 256-byte NUL-terminated name, the uncompressed and the
// compressed size (unsigned 32-bit little-endian) and one zlib stream of the compressed size;
// a record whose name begins with byte 0 ends the archive.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t PAYLOAD_NAME_FIELD = 256;
constexpr std::size_t PAYLOAD_RECORD_HEADER = PAYLOAD_NAME_FIELD + 8;

enum PayloadRecordKind
{
    PAYLOAD_RECORD_ENTRY,
    // A name field (256 bytes) whose first byte is 0; its size fields are never read.
    PAYLOAD_RECORD_END,
    // Fewer bytes left than a name field, a name without its NUL in the field, fewer bytes
    // left than the two sizes, a size of 2^31 or more, or a stream running past the end.
    PAYLOAD_RECORD_MALFORMED,
};

// One entry record as it lies in the archive (nothing is copied).
struct CPayloadRecord
{
    const char* m_pszName = nullptr;          // the name field, its NUL inside
    std::uint32_t m_nUncompressed = 0;        // below 2^31
    std::uint32_t m_nCompressed = 0;          // below 2^31
    const unsigned char* m_pStream = nullptr; // m_nCompressed bytes, all inside the archive
    const unsigned char* m_pNext = nullptr;   // the record after this one
};

// Reads the record at pPos of an archive ending at pEnd. For PAYLOAD_RECORD_ENTRY fills record.
PayloadRecordKind ReadPayloadRecord(const unsigned char* pPos, const unsigned char* pEnd,
                                    CPayloadRecord& record);

// Walks an archive record by record: Next gives each entry in turn, then the end or the
// malformed record, and stays there.
class CPayloadRecords
{
public:
    CPayloadRecords(const unsigned char* pArchive, std::size_t cbArchive)
        : m_pArchive(pArchive), m_pPos(pArchive), m_pEnd(pArchive + cbArchive)
    {
    }

    PayloadRecordKind Next(CPayloadRecord& record)
    {
        const PayloadRecordKind nKind = ReadPayloadRecord(m_pPos, m_pEnd, record);
        if (nKind == PAYLOAD_RECORD_ENTRY)
            m_pPos = record.m_pNext;
        return nKind;
    }

    // The offset of the record that Next reads next (after the end: of the terminator or of
    // the malformed record).
    std::size_t Offset() const { return static_cast<std::size_t>(m_pPos - m_pArchive); }

private:
    const unsigned char* m_pArchive;
    const unsigned char* m_pPos;
    const unsigned char* m_pEnd;
};

// Whether an entry name stays inside the target folder: a leading separator, no ".."
// component and no colon.
bool IsSafeEntryName(const char* pszName);
