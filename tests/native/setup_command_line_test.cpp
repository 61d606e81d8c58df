// The unattended options: the command line split as Windows programs split theirs, and read
// into the options record, with what a silent run refuses.
#include "ExitDecision.h"
#include "SetupCommandLine.h"
#include "SilentExitCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Args = std::vector<std::string>;

TEST(SetupCommandLine, SplitsAsCommandLineToArgv)
{
    struct
    {
        const char* pszCommandLine;
        Args expected;
    } const cases[] = {
        {"Setup.exe", {"Setup.exe"}},
        {"", {""}},
        {"\"C:\\Disk 1\\Setup.exe\" -silent", {"C:\\Disk 1\\Setup.exe", "-silent"}},
        // Backslashes in the program path are plain, also before its closing quote.
        {"\"C:\\dist\\\" -x", {"C:\\dist\\", "-x"}},
        {"Setup.exe  \t -silent\t-folder  D:\\LV ", {"Setup.exe", "-silent", "-folder", "D:\\LV"}},
        {"Setup.exe -folder \"C:\\Lab Station\\LabVIEW 7.0\"",
         {"Setup.exe", "-folder", "C:\\Lab Station\\LabVIEW 7.0"}},
        // Quotes may open and close anywhere in an argument.
        {"Setup.exe D:\\Lab\" \"Station\\LV", {"Setup.exe", "D:\\Lab Station\\LV"}},
        {"Setup.exe C:\\\"Lab Station\"\\LV", {"Setup.exe", "C:\"Lab", "Station\\LV"}},
        {"Setup.exe \"\"", {"Setup.exe", ""}},
        {"Setup.exe \"\" x", {"Setup.exe", "", "x"}},
        // Backslashes: literal unless before a quote; 2n + quote gives n and a quote that opens
        // or closes, 2n+1 + quote gives n and a literal quote.
        {"Setup.exe a\\\\b c\\d", {"Setup.exe", "a\\\\b", "c\\d"}},
        {"Setup.exe \"C:\\LV\\\\\" next", {"Setup.exe", "C:\\LV\\", "next"}},
        {"Setup.exe \"C:\\LV\\\" next\"", {"Setup.exe", "C:\\LV\" next"}},
        {"Setup.exe a\\\\\\\"b", {"Setup.exe", "a\\\"b"}},
        {"Setup.exe a\\\\\\\\\"b c\"", {"Setup.exe", "a\\\\b c"}},
        {"Setup.exe \"a\"\"b\"", {"Setup.exe", "a\"b"}},
        {"Setup.exe \"a\"\"b\" c", {"Setup.exe", "a\"b c"}},
        {"Setup.exe \"a\"\" b", {"Setup.exe", "a\"", "b"}},
        // An unclosed quote runs to the end.
        {"Setup.exe \"C:\\Lab Station", {"Setup.exe", "C:\\Lab Station"}},
        {"Setup.exe trailing\\", {"Setup.exe", "trailing\\"}},
        // The program path ends at its closing quote, and the next argument may follow at once.
        {"\"C:\\x\\Setup.exe\"-silent", {"C:\\x\\Setup.exe", "-silent"}},
        {"\"C:\\x\\Setup.exe\"-silent -log a.txt",
         {"C:\\x\\Setup.exe", "-silent", "-log", "a.txt"}},
        {"\"C:\\x\\Setup.exe\"\"-folder\" D:\\LV", {"C:\\x\\Setup.exe", "-folder", "D:\\LV"}},
        // Without an opening quote, quotes in the program path are plain characters.
        {"C:\\a\"b\\Setup.exe -silent", {"C:\\a\"b\\Setup.exe", "-silent"}},
        {"\"C:\\Disk 1\\Setup.exe", {"C:\\Disk 1\\Setup.exe"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.pszCommandLine), c.expected) << c.pszCommandLine;
}

TEST(SetupCommandLine, ReadsTheOptions)
{
    struct
    {
        Args arguments;
        bool bSilent;
        const char* pszFolder; // null: none
        const char* pszLog;    // null: none
        const char* pszProblem;
    } const cases[] = {
        {{}, false, nullptr, nullptr, ""},
        {{"-silent"}, true, nullptr, nullptr, ""},
        {{"-SILENT", "-Folder", "D:\\Lab Station\\LV", "-LOG", "setup.log"},
         true,
         "D:\\Lab Station\\LV",
         "setup.log",
         ""},
        {{"-log", "C:\\logs\\a.txt", "-silent", "-autorun", "-Restart"},
         true,
         nullptr,
         "C:\\logs\\a.txt",
         ""},
        {{"-silent", "-silent"}, true, nullptr, nullptr, ""},
        // A path is required, and a word beginning with '-' is not taken for one.
        {{"-silent", "-folder"}, true, nullptr, nullptr, "-folder needs a path after it"},
        {{"-silent", "-folder", "", "x"}, true, nullptr, nullptr, "-folder needs a path after it"},
        {{"-folder", "-silent"}, true, nullptr, nullptr, "-folder needs a path after it"},
        {{"-silent", "-log", "-folder", "D:\\LV"},
         true,
         "D:\\LV",
         nullptr,
         "-log needs a path after it"},
        // Twice is ambiguous: neither counts.
        {{"-silent", "-folder", "D:\\A", "-folder", "D:\\B"},
         true,
         nullptr,
         nullptr,
         "-folder is given twice"},
        {{"-log", "a.txt", "-log", "b.txt", "-silent"},
         true,
         nullptr,
         nullptr,
         "-log is given twice"},
        {{"-log", "a.txt", "-log"}, false, nullptr, nullptr, "-log is given twice"},
        // Words that are not options; only the first problem is named.
        {{"-silent", "/silent"},
         true,
         nullptr,
         nullptr,
         "\"/silent\" is not an option of Setup.exe"},
        {{"-autorunx", "-silent"},
         true,
         nullptr,
         nullptr,
         "\"-autorunx\" is not an option of Setup.exe"},
        {{"D:\\LV", "-bogus"}, false, nullptr, nullptr, "\"D:\\LV\" is not an option of Setup.exe"},
        {{"-folder", "D:\\LV"}, false, "D:\\LV", nullptr, ""},
    };
    for (const auto& c : cases)
    {
        std::string strName;
        for (const std::string& strArgument : c.arguments)
            strName += "[" + strArgument + "]";
        const CSetupOptions options = ParseSetupOptions(c.arguments);
        EXPECT_EQ(options.m_bSilent, c.bSilent) << strName;
        EXPECT_EQ(options.m_bHasFolder, c.pszFolder != nullptr) << strName;
        EXPECT_EQ(options.m_strFolder, c.pszFolder ? c.pszFolder : "") << strName;
        EXPECT_EQ(options.m_bHasLog, c.pszLog != nullptr) << strName;
        EXPECT_EQ(options.m_strLog, c.pszLog ? c.pszLog : "") << strName;
        EXPECT_EQ(options.m_strProblem, c.pszProblem) << strName;
        EXPECT_EQ(options.Understood(), *c.pszProblem == '\0') << strName;
    }
}

// The 8-bit command line against the UTF-16 one converted strictly (\x01 for a character the
// code page cannot hold): an argument is held when both read the same.
TEST(SetupCommandLine, HeldArgumentsCompareTheTwoForms)
{
    struct
    {
        const char* pszGiven;
        const char* pszStrict;
        std::vector<bool> held;
    } const cases[] = {
        {"Setup.exe -silent -folder D:\\LV",
         "Setup.exe -silent -folder D:\\LV",
         {true, true, true}},
        // '?' for a character the code page has not; a look-alike 'a' for one it has not.
        {"Setup.exe -silent -folder \"D:\\St?nd\" -log x",
         "Setup.exe -silent -folder \"D:\\St\x01nd\" -log x",
         {true, true, false, true, true}},
        {"Setup.exe -log D:\\a.log", "Setup.exe -log D:\\\x01.log", {true, false}},
        // Only the arguments after the program path are compared.
        {"C:\\?\\Setup.exe -silent", "C:\\\x01\\Setup.exe -silent", {true}},
        {"Setup.exe", "Setup.exe", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeldArguments(c.pszGiven, c.pszStrict), c.held) << c.pszGiven;
}

// A silent run restarts only for -restart or -autorun as words of their own.
TEST(SetupCommandLine, RestartWordsOnlyAsWordsOfTheirOwn)
{
    struct
    {
        const char* pszCommandLine;
        bool bRestart;
    } const cases[] = {
        {"Setup.exe -silent -restart", true},
        {"Setup.exe -silent -AUTORUN", true},
        {"Setup.exe -Restart -silent -folder D:\\LV", true},
        {"Setup.exe -silent -folder \"C:\\Rig-restart\\LV\" -log logs-autorun.txt", false},
        {"\"C:\\setup-restart\\Setup.exe\" -silent", false},
        {"\"C:\\media-autorun\\Setup.exe\"-silent", false},
        {"Setup.exe -silent -log -restart", true}, // read as a word; the missing path refuses it
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSetupCommandLine(c.pszCommandLine).m_bRestart, c.bRestart)
            << c.pszCommandLine;
}

// Command lines that are not what they seem are refused, not guessed at.
TEST(SetupCommandLine, RefusesWhatIsNotWhatItSeems)
{
    struct
    {
        const char* pszCommandLine;
        std::vector<bool> held;
        const char* pszProblem; // "" when understood
        const char* pszFolder;
    } const cases[] = {
        // The backslash escapes the closing quote: the rest of the line joins the folder.
        {"Setup.exe -silent -folder \"C:\\Some Dir\\\" -log C:\\x.log",
         {},
         "the path after -folder holds a double quote: C:\\Some Dir\" -log C:\\x.log (end a "
         "quoted path with \\\\\" or without its backslash)",
         ""},
        {"Setup.exe -silent -log \"C:\\logs\\\" -folder D:\\LV",
         {},
         "the path after -log holds a double quote: C:\\logs\" -folder D:\\LV (end a quoted "
         "path with \\\\\" or without its backslash)",
         ""},
        // Written as the usual form with the separator doubled, or without it: understood.
        {"Setup.exe -silent -folder \"C:\\Some Dir\\\\\" -log C:\\x.log", {}, "", "C:\\Some Dir\\"},
        {"Setup.exe -silent -folder \"C:\\Some Dir\" -log C:\\x.log", {}, "", "C:\\Some Dir"},
        // A folder the code page cannot hold reads differently in the 8-bit line.
        {"Setup.exe -silent -folder D:\\St?nd",
         {true, true, false},
         "\"D:\\St?nd\" holds "
         "characters that the system's code page cannot hold",
         ""},
        {"Setup.exe -silent -folder D:\\Stand", {true, true, true}, "", "D:\\Stand"},
        {"Setup.exe -silent", {true, true, true}, "", ""}, // more flags than arguments
    };
    for (const auto& c : cases)
    {
        const CSetupOptions options = ParseSetupCommandLine(c.pszCommandLine, c.held);
        EXPECT_EQ(options.m_strProblem, c.pszProblem) << c.pszCommandLine;
        EXPECT_EQ(options.m_strFolder, c.pszFolder) << c.pszCommandLine;
        EXPECT_EQ(options.m_bHasFolder, *c.pszFolder != '\0') << c.pszCommandLine;
    }
}

TEST(ExitDecision, RestartsOnlyWhenAskedAndAllowed)
{
    const CSetupOptions restart = ParseSetupCommandLine("Setup.exe -silent -restart");
    const CSetupOptions inValue = ParseSetupCommandLine("Setup.exe -silent -folder D:\\x-restart");
    const CSetupOptions refused = ParseSetupCommandLine("Setup.exe -silent -restart -bogus");
    const CSetupOptions wizard = ParseSetupCommandLine("Setup.exe -folder D:\\x-restart");
    struct
    {
        bool bSilent;
        const CSetupOptions& options;
        bool bWizardRule;
        bool bHeldBack;
        bool bRestart;
    } const cases[] = {
        {true, restart, true, false, true},
        {true, inValue, true, false, false}, // the wizard's rule would restart here
        {true, refused, true, false, false},
        {true, restart, true, true, false}, // a second Setup.exe
        {false, wizard, true, false, true}, // the wizard keeps its rule
        {false, wizard, false, false, false},
        {false, wizard, true, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestartAtExit(c.bSilent, c.options, c.bWizardRule, c.bHeldBack), c.bRestart);
}

TEST(ExitDecision, InstalledAndRestartingIs1641)
{
    EXPECT_EQ(ExitCodeAfterRestart(EXIT_INSTALLED, true), 1641);
    EXPECT_EQ(ExitCodeAfterRestart(EXIT_INSTALLED, false), 0);
    // A failure stays a failure, also when the restart follows it.
    EXPECT_EQ(ExitCodeAfterRestart(EXIT_FAILED, true), 1);
    EXPECT_EQ(ExitCodeAfterRestart(EXIT_NOWHERE, true), 2);
    EXPECT_EQ(EXIT_ALREADY_RUNNING, 1618);
}

TEST(SetupCommandLine, TheProgramPathIsNeverAnOption)
{
    // A program in a folder named like an option reads no option from its path.
    const CSetupOptions options =
        ParseSetupCommandLine("\"C:\\-silent\\Setup.exe\" -log \"C:\\Lab logs\\run.txt\"");
    EXPECT_FALSE(options.m_bSilent);
    EXPECT_TRUE(options.Understood());
    EXPECT_EQ(options.m_strLog, "C:\\Lab logs\\run.txt");
    EXPECT_TRUE(ParseSetupCommandLine("C:\\dist\\Setup.exe -silent").m_bSilent);
}
} // namespace
