/*
 * Tests the walk over an archive's records (CPayloadRecords) and the single-record read
 * (ReadPayloadRecord) on archives made by CArchiveBuilder. Walk asks for the offset, then calls
 * Next until a call returns anything but an entry, checking each entry's pointers against the
 * header size. It then calls Next once more to see that the walk stays put. A table of intact, cut
 * and malformed archives compares the entry count, the kind that ended the walk and where that
 * record starts. In these tests 264 is the header: a 256-byte name field and 8 bytes of sizes.
 */
#include "ArchiveBuilder.h"
#include "PayloadRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const char kFirst[] = "\\instr.lib\\LH7400\\\\a.vi";
const char kSecond[] = "\\examples\\LH7400\\\\b.vi";

// The outcome of one walk, compared against a case's expectations.
struct CWalkResult
{
    std::vector<std::string> m_names;
    // The kind returned by the Next call that ended the walk.
    PayloadRecordKind m_nLast;
    // Where the record that ended the walk starts, taken before that Next call.
    std::size_t m_nLastOffset;
};

CWalkResult Walk(const std::vector<unsigned char>& archive)
{
    CWalkResult result;
    CPayloadRecords records(archive.data(), archive.size());
    CPayloadRecord record;
    for (;;)
    {
        // Read before Next, because an entry moves the offset on to the following record.
        const std::size_t nOffset = records.Offset();
        result.m_nLast = records.Next(record);
        result.m_nLastOffset = nOffset;
        if (result.m_nLast != PAYLOAD_RECORD_ENTRY)
            break;
        // An entry's stream starts right after its 264-byte header.
        EXPECT_EQ(record.m_pStream, archive.data() + nOffset + PAYLOAD_RECORD_HEADER);
        // The following record starts right after the compressed bytes, so records lie back to
        // back.
        EXPECT_EQ(record.m_pNext, record.m_pStream + record.m_nCompressed);
        result.m_names.push_back(record.m_pszName);
    }
    // The walk stays where it stopped.
    EXPECT_EQ(records.Next(record), result.m_nLast);
    EXPECT_EQ(records.Offset(), result.m_nLastOffset);
    return result;
}

// Drops nDrop bytes from the end of a copy; nDrop must not exceed the size, or the unsigned
// subtraction wraps.
std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, std::size_t nDrop)
{
    bytes.resize(bytes.size() - nDrop);
    return bytes;
}
} // namespace

TEST(PayloadRecords, EndsAndMalformedRecords)
{
    const std::vector<unsigned char> two =
        CArchiveBuilder().Add(kFirst, "first").Add(kSecond, "second").Terminate().Bytes();
    // The second record starts after the first's header and its compressed "first".
    const std::size_t nSecond = 264 + Compress("first").size();
    // The terminator is the last 264 bytes of the archive.
    const std::size_t nEnd = two.size() - 264;
    // Fills a whole name field with no NUL in it.
    std::vector<unsigned char> noNul(256, 'x');
    std::vector<unsigned char> cutSizes(256 + 5, 0); // a name field and part of the sizes
    cutSizes[0] = 'n';

    // Cut(two, 8) leaves 256 bytes of the terminator, a full name field, which still ends the
    // walk. Cut(two, 9) leaves 255, and the result is malformed. Cut(two, 265) also takes the last
    // byte of the second stream, so the walk stops at that second record.
    struct Case
    {
        const char* m_pszWhat;
        std::vector<unsigned char> m_archive;
        std::size_t m_nEntries;
        PayloadRecordKind m_nLast;
        std::size_t m_nLastOffset;
    } const cases[] = {
        {"two entries and the terminator", two, 2, PAYLOAD_RECORD_END, nEnd},
        {"the terminator alone", CArchiveBuilder().Terminate().Bytes(), 0, PAYLOAD_RECORD_END, 0},
        {"a terminator with a tail and other sizes",
         CArchiveBuilder().Add(kFirst, "first").Terminate('z', 7).Bytes(), 1, PAYLOAD_RECORD_END,
         nSecond},
        {"a terminator cut to its name field", Cut(two, 8), 2, PAYLOAD_RECORD_END, nEnd},
        {"a terminator shorter than its name field", Cut(two, 9), 2, PAYLOAD_RECORD_MALFORMED,
         nEnd},
        {"no terminator", Cut(two, 264), 2, PAYLOAD_RECORD_MALFORMED, nEnd},
        {"nothing at all", {}, 0, PAYLOAD_RECORD_MALFORMED, 0},
        {"a stream cut short", Cut(two, 265), 1, PAYLOAD_RECORD_MALFORMED, nSecond},
        {"a name field without its NUL",
         CArchiveBuilder().Add(kFirst, "first").AddField(noNul, "x").Terminate().Bytes(), 1,
         PAYLOAD_RECORD_MALFORMED, nSecond},
        {"sizes cut off", CArchiveBuilder().Add(kFirst, "first").AppendBytes(cutSizes).Bytes(), 1,
         PAYLOAD_RECORD_MALFORMED, nSecond},
        {"an uncompressed size of 2^31",
         CArchiveBuilder().AddRaw(kFirst, 0x80000000u, 0, {}).Terminate().Bytes(), 0,
         PAYLOAD_RECORD_MALFORMED, 0},
        {"a compressed size of 2^31",
         CArchiveBuilder().AddRaw(kFirst, 1, 0x80000000u, {}).Terminate().Bytes(), 0,
         PAYLOAD_RECORD_MALFORMED, 0},
        {"a stream running past the end",
         CArchiveBuilder().AddRaw(kFirst, 1, 600, {1, 2, 3}).Terminate().Bytes(), 0,
         PAYLOAD_RECORD_MALFORMED, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_pszWhat);
        const CWalkResult result = Walk(c.m_archive);
        EXPECT_EQ(result.m_names.size(), c.m_nEntries);
        EXPECT_EQ(result.m_nLast, c.m_nLast);
        EXPECT_EQ(result.m_nLastOffset, c.m_nLastOffset);
    }
}

TEST(PayloadRecords, GivesTheRecordInPlace)
{
    const std::vector<unsigned char> archive =
        CArchiveBuilder().Add(kFirst, "first content").Terminate().Bytes();
    CPayloadRecord record;
    ASSERT_EQ(ReadPayloadRecord(archive.data(), archive.data() + archive.size(), record),
              PAYLOAD_RECORD_ENTRY);
    EXPECT_STREQ(record.m_pszName, kFirst);
    // The name points into the archive's own bytes.
    EXPECT_EQ(record.m_pszName, reinterpret_cast<const char*>(archive.data()));
    // 13 is the length of "first content".
    EXPECT_EQ(record.m_nUncompressed, 13u);
    EXPECT_EQ(record.m_nCompressed, Compress("first content").size());
    // The following record is the terminator, the last 264 bytes.
    EXPECT_EQ(record.m_pNext, archive.data() + archive.size() - 264);
}
