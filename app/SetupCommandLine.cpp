#include "SetupCommandLine.h"

#include "CommandLineOptions.h"

#include <cstring>

namespace
{
bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

// The program path: up to the closing quote when it begins with one (the next argument may
// follow at once, as in "C:\x\Setup.exe"-silent), else up to a blank.
const char* SplitProgramPath(const char* p, std::vector<std::string>& arguments)
{
    std::string strPath;
    if (*p == '"')
    {
        ++p;
        while (*p != '\0' && *p != '"')
            strPath += *p++;
        if (*p == '"')
            ++p;
    }
    else
    {
        while (*p != '\0' && !IsBlank(*p))
            strPath += *p++;
    }
    arguments.push_back(strPath);
    return p;
}

// One argument after the program path, from its first character; returns where it ended.
const char* SplitArgument(const char* p, std::string& strArgument)
{
    bool bQuoted = false;
    while (*p != '\0' && (bQuoted || !IsBlank(*p)))
    {
        if (*p == '\\')
        {
            std::size_t nBackslashes = 0;
            while (*p == '\\')
            {
                ++nBackslashes;
                ++p;
            }
            if (*p == '"')
            {
                strArgument.append(nBackslashes / 2, '\\');
                if (nBackslashes % 2 == 1)
                    strArgument += *p++; // an escaped quote
                // an even count leaves the quote to open or close
            }
            else
            {
                strArgument.append(nBackslashes, '\\');
            }
        }
        else if (*p == '"')
        {
            if (bQuoted && p[1] == '"')
            {
                // As CommandLineToArgvW: a literal quote, and the quoted part ends.
                strArgument += '"';
                p += 2;
                bQuoted = false;
            }
            else
            {
                bQuoted = !bQuoted;
                ++p;
            }
        }
        else
        {
            strArgument += *p++;
        }
    }
    return p;
}

std::vector<std::string> Split(const char* pszCommandLine)
{
    std::vector<std::string> arguments;
    const char* p = pszCommandLine != nullptr ? pszCommandLine : "";
    p = SplitProgramPath(p, arguments);
    for (;;)
    {
        while (IsBlank(*p))
            ++p;
        if (*p == '\0')
            break;
        std::string strArgument;
        p = SplitArgument(p, strArgument);
        arguments.push_back(strArgument);
    }
    return arguments;
}

std::string Lower(const std::string& strText)
{
    std::string strLower = strText;
    LowerCaseAscii(strLower.data());
    return strLower;
}
} // namespace

std::vector<std::string> SplitCommandLine(const char* pszCommandLine)
{
    return Split(pszCommandLine);
}

std::vector<bool> HeldArguments(const char* pszCommandLine, const char* pszStrict)
{
    const std::vector<std::string> given = SplitCommandLine(pszCommandLine);
    const std::vector<std::string> strict = SplitCommandLine(pszStrict);
    std::vector<bool> held;
    for (std::size_t i = 1; i < given.size(); ++i)
        held.push_back(i < strict.size() && given[i] == strict[i]);
    return held;
}

CSetupOptions ParseSetupOptions(const std::vector<std::string>& arguments,
                                const std::vector<bool>& held)
{
    CSetupOptions options;
    auto problem = [&options](const std::string& strText)
    {
        if (options.m_strProblem.empty())
            options.m_strProblem = strText;
    };
    // What the 8-bit command line shows is not what was given: refused before anything else.
    for (std::size_t i = 0; i < arguments.size() && i < held.size(); ++i)
    {
        if (!held[i])
            problem("\"" + arguments[i] +
                    "\" holds characters that the system's code page cannot hold");
    }
    // The value after -folder or -log; a second occurrence cancels the first.
    auto takeValue =
        [&](std::size_t& i, const char* pszOption, bool& bSeen, bool& bHas, std::string& strValue)
    {
        const bool bMissing =
            i + 1 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 1][0] == '-';
        if (!bMissing)
            ++i;
        if (bSeen)
        {
            problem(std::string(pszOption) + " is given twice");
            bHas = false;
            strValue.clear();
        }
        else if (bMissing)
        {
            problem(std::string(pszOption) + " needs a path after it");
        }
        else if (i < held.size() && !held[i])
        {
            // Named as a problem above; not a path to use.
        }
        else if (arguments[i].find('"') != std::string::npos)
        {
            // A backslash before a closing quote escapes it, and the rest of the line joins
            // the path: "C:\Some Dir\" -log x.log. No path holds a double quote.
            problem("the path after " + std::string(pszOption) + " holds a double quote: " +
                    arguments[i] + " (end a quoted path with \\\\\" or without its backslash)");
        }
        else
        {
            bHas = true;
            strValue = arguments[i];
        }
        bSeen = true;
    };
    bool bFolderSeen = false;
    bool bLogSeen = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string strWord = Lower(arguments[i]);
        if (strWord == SILENT_OPTION)
        {
            options.m_bSilent = true;
        }
        else if (strWord == FOLDER_OPTION)
        {
            takeValue(i, FOLDER_OPTION, bFolderSeen, options.m_bHasFolder, options.m_strFolder);
        }
        else if (strWord == LOG_OPTION)
        {
            takeValue(i, LOG_OPTION, bLogSeen, options.m_bHasLog, options.m_strLog);
        }
        else if (strWord == AUTORUN_OPTION || strWord == RESTART_OPTION)
        {
            options.m_bRestart = true;
        }
        else
        {
            problem("\"" + arguments[i] + "\" is not an option of Setup.exe");
        }
    }
    return options;
}

CSetupOptions ParseSetupCommandLine(const char* pszCommandLine, const std::vector<bool>& held)
{
    std::vector<std::string> arguments = SplitCommandLine(pszCommandLine);
    arguments.erase(arguments.begin());
    return ParseSetupOptions(arguments, held);
}
