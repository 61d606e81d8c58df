// The verification before an install writes anything, over the in-memory file calls: a damaged
// chosen stream stops the install with nothing written or changed, entries not chosen stay
// unread, and the install writes the verified content (kept in memory or inflated again).
#include "ArchiveBuilder.h"
#include "DirectoryPath.h"
#include "EngineTexts.h"
#include "MemoryFileOps.h"
#include "OptionBits.h"
#include "PayloadReader.h"
#include "PayloadVerification.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Every name is installed under this folder.
const char kTarget[] = "C:\\LV";
const char kFirst[] = "\\instr.lib\\LH7400\\\\Actions\\first.vi";
const char kSecond[] = "\\instr.lib\\LH7400\\\\Actions\\second.vi";
const char kThird[] = "\\instr.lib\\LH7400\\\\Results\\third.vi";
// The one name under examples: INSTALL_DRIVERS leaves it unwritten, while INSTALL_EXAMPLES reaches
// it.
const char kExample[] = "\\examples\\LH7400\\\\Demo\\Demo.vi";

// Gives nSize characters that vary so the streams are not trivial. Each character is ch plus i % 7
// plus (i / 97) % 5. For 'a' at i = 100 that is 'a' + 2 + 1 = 'd'. The added amount is at most 6 +
// 4 = 10, so 'p' reaches at most 'z'.
std::string Content(char ch, std::size_t nSize)
{
    std::string str;
    for (std::size_t i = 0; i < nSize; ++i)
        str += static_cast<char>(ch + i % 7 + (i / 97) % 5);
    return str;
}

// The two ways of paying for the verification: the content kept for the write, or inflated
// through a small window and inflated again by the write.
enum class Keep
{
    // Verification keeps the inflated content, and the write takes it from memory.
    Content,
    // Verification keeps nothing, and the write inflates each stream again.
    Nothing
};

// A budget of zero leaves the verification no room to keep content; Install checks this through
// KeepsContent.
std::size_t Budget(Keep nKeep)
{
    return nKeep == Keep::Content ? PAYLOAD_KEEP_BUDGET : 0;
}

// Each TEST_P runs once per Keep value, as given by the instantiation below.
class PayloadVerificationTest : public ::testing::TestWithParam<Keep>
{
protected:
    // The files of an older install, read-only as an install leaves them.
    void PutOlder(const std::vector<std::string>& names)
    {
        // Writes the older files through a plain extraction with every option bit; a null result
        // means success. An ASSERT here ends only this helper.
        CPayloadReader reader(m_files, SystemBlockAlloc());
        CArchiveBuilder older;
        for (const std::string& strName : names)
            older.Add(strName, "older " + strName);
        older.Terminate();
        ASSERT_EQ(reader.ExtractPayload(older.Bytes().data(), older.Bytes().size(), PAYLOAD_MASK,
                                        kTarget),
                  nullptr);
    }

    // The check and the verification, then (when they pass) the install that relies on them.
    const char* Install(const std::vector<unsigned char>& archive, int nOptions)
    {
        // Verification runs first against the same in-memory files the install will write.
        CPayloadVerification verification(SystemBlockAlloc(), Budget(GetParam()));
        const CInstallCheck check =
            verification.CheckAndVerify(archive.data(), archive.size(), nOptions, kTarget, m_files);
        // A failed check returns its message before any reader touches the files.
        if (check.m_nResult != INSTALL_CHECK_PASSED)
            return check.m_pszMessage;
        EXPECT_EQ(verification.KeepsContent(), GetParam() == Keep::Content);
        CPayloadReader reader(m_files, SystemBlockAlloc());
        // Handing the reader the verification makes it write the verified content, not inflate on
        // its own.
        reader.UseVerification(&verification);
        return reader.ExtractPayload(archive.data(), archive.size(), nOptions, kTarget);
    }

    // Joins the folder and the name, collapsing each run of backslashes to one. For example,
    // kTarget plus kFirst becomes C:\LV\instr.lib\LH7400\Actions\first.vi. Returns "(none)" when
    // no such node exists.
    std::string FileAt(const char* pszName)
    {
        std::string strKey = std::string(kTarget) + pszName;
        std::string strSingle;
        for (char ch : strKey)
            if (!(ch == '\\' && !strSingle.empty() && strSingle.back() == '\\'))
                strSingle += ch;
        auto it = m_files.Nodes().find(strSingle);
        return it == m_files.Nodes().end() ? std::string("(none)") : it->second.m_strData;
    }

    // Shared by PutOlder, Install and FileAt; Nodes maps each full path to its data, read-only
    // flag and folder flag.
    CMemoryFileOps m_files;
};

// The offset of the n-th record's stream in an archive of the builder.
std::size_t StreamOffset(const std::vector<unsigned char>& archive, int nRecord)
{
    // Counts entries from zero. A record index past the last entry adds a failure and gives 0.
    CPayloadRecords records(archive.data(), archive.size());
    CPayloadRecord record;
    for (int i = 0; records.Next(record) == PAYLOAD_RECORD_ENTRY; ++i)
        if (i == nRecord)
            return static_cast<std::size_t>(record.m_pStream - archive.data());
    ADD_FAILURE() << "no record " << nRecord;
    return 0;
}
} // namespace

TEST_P(PayloadVerificationTest, ADamagedChosenStreamWritesNothing)
{
    const std::string strFirst = Content('a', 5000), strSecond = Content('k', 3000),
                      strThird = Content('p', 4000);
    const std::vector<unsigned char> sound = CArchiveBuilder()
                                                 .Add(kFirst, strFirst)
                                                 .Add(kSecond, strSecond)
                                                 .Add(kThird, strThird)
                                                 .Terminate()
                                                 .Bytes();
    const std::size_t nSecond = StreamOffset(sound, 1);
    const std::size_t nThird = StreamOffset(sound, 2);
    // The second record's compressed bytes: from its stream start to the third record's header,
    // 264 bytes before the third stream.
    const std::vector<unsigned char> secondStream(sound.begin() + nSecond,
                                                  sound.begin() + nThird - 264);

    // Returns a copy of the sound archive with one byte's bits flipped.
    auto changed = [&](std::size_t nOffset)
    {
        std::vector<unsigned char> bytes = sound;
        bytes[nOffset] ^= 0x5A;
        return bytes;
    };
    // The second stream without its last 6 bytes.
    std::vector<unsigned char> cut(secondStream.begin(), secondStream.end() - 6);
    // nThird - 264 - 1 is the last byte of the second stream, which holds zlib's Adler-32 trailer.
    // Declaring 2999 for a stream that yields 3000 bytes counts as damage too.
    struct Case
    {
        const char* m_pszWhat;
        std::vector<unsigned char> m_archive;
    } const cases[] = {
        {"a byte changed inside the last chosen stream but one", changed(nSecond + 40)},
        {"its Adler-32 changed", changed(nThird - 264 - 1)},
        {"its stream cut short", CArchiveBuilder()
                                     .Add(kFirst, strFirst)
                                     .AddRaw(kSecond, 3000, cut.size(), cut)
                                     .Add(kThird, strThird)
                                     .Terminate()
                                     .Bytes()},
        {"more content than declared", CArchiveBuilder()
                                           .Add(kFirst, strFirst)
                                           .AddRaw(kSecond, 2999, secondStream.size(), secondStream)
                                           .Add(kThird, strThird)
                                           .Terminate()
                                           .Bytes()},
        {"no terminator after the last entry",
         std::vector<unsigned char>(sound.begin(), sound.end() - 264)},
    };
    // Each case starts from a cleared store holding an older install. Afterwards the node count,
    // every file's data and every read-only flag must be as before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_pszWhat);
        m_files.Clear();
        PutOlder({kFirst, kSecond, kThird});
        const auto before = m_files.Nodes();
        // Every kind of damage gives the same decompression error text.
        EXPECT_EQ(Install(c.m_archive, PAYLOAD_MASK), g_apszEngineText[TEXT_DECOMPRESSION_ERROR]);
        ASSERT_EQ(m_files.Nodes().size(), before.size());
        for (const auto& node : before)
        {
            const auto& now = m_files.Nodes().at(node.first);
            EXPECT_EQ(now.m_strData, node.second.m_strData) << node.first;
            EXPECT_EQ(now.m_bReadOnly, node.second.m_bReadOnly) << node.first;
        }
    }
    // The sound archive replaces all three.
    EXPECT_EQ(Install(sound, PAYLOAD_MASK), nullptr);
    // The second file holds the new content after the sound install.
    EXPECT_EQ(FileAt(kSecond), strSecond);
}

TEST_P(PayloadVerificationTest, ADamagedStreamNotChosenStaysUnread)
{
    const std::vector<unsigned char> sound = CArchiveBuilder()
                                                 .Add(kFirst, Content('a', 2000))
                                                 .Add(kExample, Content('e', 2000))
                                                 .Add(kThird, Content('p', 2000))
                                                 .Terminate()
                                                 .Bytes();
    std::vector<unsigned char> archive = sound;
    // Damages the example entry's stream 20 bytes in.
    archive[StreamOffset(archive, 1) + 20] ^= 0xFF;
    // INSTALL_DRIVERS does not choose the example, so its damaged stream is never read and the
    // install succeeds.
    EXPECT_EQ(Install(archive, INSTALL_DRIVERS), nullptr);
    EXPECT_EQ(FileAt(kFirst), Content('a', 2000));
    EXPECT_EQ(FileAt(kThird), Content('p', 2000));
    EXPECT_EQ(FileAt(kExample), "(none)");
    // Choosing examples reaches the damaged stream, and the install fails.
    EXPECT_EQ(Install(archive, INSTALL_EXAMPLES), g_apszEngineText[TEXT_DECOMPRESSION_ERROR]);
}

TEST_P(PayloadVerificationTest, WritesTheVerifiedContentReadOnly)
{
    // A stream that yields fewer bytes than declared gives the shorter file; an empty entry an
    // empty file; a name given twice is written twice (the second finds the first there,
    // though the check found nothing).
    const std::string strShort = Content('s', 700);
    // Compresses 700 characters, while the record below declares 900.
    const std::vector<unsigned char> shortStream = Compress(strShort);
    const std::vector<unsigned char> archive =
        CArchiveBuilder()
            .Add(kFirst, Content('a', 3000))
            .AddRaw(kSecond, 900, shortStream.size(), shortStream)
            .Add(kThird, "")
            .Add(kFirst, "again")
            .Add(kExample, "demo")
            .Terminate()
            .Bytes();
    // The same archive is installed into an empty store and over an older install.
    for (const bool bOlder : {false, true})
    {
        SCOPED_TRACE(bOlder ? "over an older install" : "into an empty folder");
        m_files.Clear();
        if (bOlder)
            PutOlder({kFirst, kSecond, kThird, kExample});
        EXPECT_EQ(Install(archive, PAYLOAD_MASK), nullptr);
        EXPECT_EQ(FileAt(kFirst), "again");
        EXPECT_EQ(FileAt(kSecond), strShort);
        EXPECT_EQ(FileAt(kThird), "");
        EXPECT_EQ(FileAt(kExample), "demo");
        // Every file must end up read-only, whether it was written new or replaced an older
        // read-only one.
        for (const auto& node : m_files.Nodes())
            if (!node.second.m_bFolder)
                EXPECT_TRUE(node.second.m_bReadOnly) << node.first;
    }
}

// The second argument names each run KeptContent or InflatedAgain.
INSTANTIATE_TEST_SUITE_P(BothWays, PayloadVerificationTest,
                         ::testing::Values(Keep::Content, Keep::Nothing),
                         [](const ::testing::TestParamInfo<Keep>& info)
                         { return info.param == Keep::Content ? "KeptContent" : "InflatedAgain"; });

TEST(PayloadVerification, TheWriteTakesTheKeptContentAndOnlyForTheSameCall)
{
    // Once verified, the content is written from memory: a stream damaged afterwards in the
    // same archive goes unnoticed by the write. Another choice of options is not covered and
    // inflates the archive itself.
    CMemoryFileOps files;
    std::vector<unsigned char> archive = CArchiveBuilder()
                                             .Add(kFirst, Content('a', 3000))
                                             .Add(kExample, Content('e', 3000))
                                             .Terminate()
                                             .Bytes();
    // No budget is passed here, and the write below depends on the content being kept.
    CPayloadVerification verification(SystemBlockAlloc());
    ASSERT_EQ(
        verification.CheckAndVerify(archive.data(), archive.size(), INSTALL_DRIVERS, kTarget, files)
            .m_nResult,
        INSTALL_CHECK_PASSED);
    // Both streams are damaged only after verification.
    archive[StreamOffset(archive, 0) + 30] ^= 0xFF;
    archive[StreamOffset(archive, 1) + 30] ^= 0xFF;
    CPayloadReader reader(files, SystemBlockAlloc());
    reader.UseVerification(&verification);
    // The same options as the verification: content comes from memory, so the damage goes
    // unnoticed.
    EXPECT_EQ(reader.ExtractPayload(archive.data(), archive.size(), INSTALL_DRIVERS, kTarget),
              nullptr);
    // Other options are not covered, so the damaged example stream is inflated and fails.
    EXPECT_EQ(reader.ExtractPayload(archive.data(), archive.size(), INSTALL_EXAMPLES, kTarget),
              g_apszEngineText[TEXT_DECOMPRESSION_ERROR]);
}

TEST(PayloadVerification, IsStreamWholeAsUncompressJudgesIt)
{
    const std::string strContent = Content('x', 70000); // more than the window
    // Compressed at level 9.
    const std::vector<unsigned char> stream = Compress(strContent, 9);
    std::size_t nProduced = 0;
    // A declared size equal to the inflated length counts as whole, and nProduced reports 70000.
    EXPECT_TRUE(IsStreamWhole(stream.data(), stream.size(), 70000, nProduced));
    EXPECT_EQ(nProduced, 70000u);
    // A declared size larger than what the stream yields is still whole.
    EXPECT_TRUE(IsStreamWhole(stream.data(), stream.size(), 80000, nProduced));
    // Declaring one byte fewer than the stream yields counts as not whole.
    EXPECT_FALSE(IsStreamWhole(stream.data(), stream.size(), 69999, nProduced));
    // A stream missing its last byte is not whole.
    EXPECT_FALSE(IsStreamWhole(stream.data(), stream.size() - 1, 70000, nProduced));
    std::vector<unsigned char> withTail = stream;
    withTail.push_back(0); // bytes after the stream's end, as uncompress allows
    EXPECT_TRUE(IsStreamWhole(withTail.data(), withTail.size(), 70000, nProduced));
}
