// Formatting on Windows, where the system C runtime's formatter does the work: the C99 results
// (the whole length, a terminated and truncated text) at every boundary of the buffer.
#include "BoundedText.h"
#include "CString.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <string>

namespace
{
int Format(char* pszDest, std::size_t nCapacity, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    int nLength = FormatText(pszDest, nCapacity, pszFormat, args);
    va_end(args);
    return nLength;
}
} // namespace

TEST(WindowsFormat, ReturnsTheWholeLengthAndKeepsWhatFitsTerminated)
{
    // "<1234567> 42%" is 13 characters.
    struct Case
    {
        std::size_t nCapacity;
        const char* pszExpected;
    };
    const Case cases[] = {
        {32, "<1234567> 42%"}, // room to spare
        {14, "<1234567> 42%"}, // exactly the text and its terminator
        {13, "<1234567> 42"},  // one short: cut, terminated
        {2, "<"},
        {1, ""},
    };
    for (const Case& c : cases)
    {
        char sz[40];
        std::memset(sz, 'x', sizeof sz);
        EXPECT_EQ(Format(sz, c.nCapacity, "<%s> %d%%", "1234567", 42), 13) << c.nCapacity;
        EXPECT_STREQ(sz, c.pszExpected) << c.nCapacity;
        EXPECT_EQ(sz[c.nCapacity], 'x') << "nothing written past the capacity " << c.nCapacity;
    }

    char szUntouched[4] = "abc";
    EXPECT_EQ(Format(szUntouched, 0, "%s", "longer"), 6);
    EXPECT_STREQ(szUntouched, "abc");
}

TEST(WindowsFormat, SafeFormatAndCStringFormatAgreeWithTheLength)
{
    char sz[10];
    EXPECT_TRUE(SafeFormat(sz, sizeof sz, "<%s>", "1234567"));
    EXPECT_STREQ(sz, "<1234567>");
    EXPECT_FALSE(SafeFormat(sz, sizeof sz, "<%s>", "12345678"));
    EXPECT_STREQ(sz, "<12345678");

    // Longer than any buffer a caller would think of.
    const std::string strLong(3000, 'a');
    CString str;
    str.Format("%s|%u|%x|%c", strLong.c_str(), 4000000000u, 0xBEEFu, 'z');
    EXPECT_EQ(std::string(str.GetString()), strLong + "|4000000000|beef|z");
}
