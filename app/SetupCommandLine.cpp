#include "SetupCommandLine.h"

#include "CommandLineOptions.h"

#include <cstring>

namespace
{
template <typename Ch> bool IsBlank(Ch ch)
{
    return ch == Ch(' ') || ch == Ch('\t');
}

// The program path: up to the closing quote when it begins with one (the next argument may
// follow at once, as in "C:\x\Setup.exe"-silent), else up to a blank.
template <typename Ch>
const Ch* SplitProgramPath(const Ch* p, std::vector<std::basic_string<Ch>>& arguments)
{
    std::basic_string<Ch> strPath;
    if (*p == Ch('"'))
    {
        ++p;
        while (*p != Ch('\0') && *p != Ch('"'))
            strPath += *p++;
        if (*p == Ch('"'))
            ++p;
    }
    else
    {
        while (*p != Ch('\0') && !IsBlank(*p))
            strPath += *p++;
    }
    arguments.push_back(strPath);
    return p;
}

// One argument after the program path, from its first character; returns where it ended.
template <typename Ch> const Ch* SplitArgument(const Ch* p, std::basic_string<Ch>& strArgument)
{
    bool bQuoted = false;
    while (*p != Ch('\0') && (bQuoted || !IsBlank(*p)))
    {
        if (*p == Ch('\\'))
        {
            std::size_t nBackslashes = 0;
            while (*p == Ch('\\'))
            {
                ++nBackslashes;
                ++p;
            }
            if (*p == Ch('"'))
            {
                strArgument.append(nBackslashes / 2, Ch('\\'));
                if (nBackslashes % 2 == 1)
                    strArgument += *p++; // an escaped quote
                // an even count leaves the quote to open or close
            }
            else
            {
                strArgument.append(nBackslashes, Ch('\\'));
            }
        }
        else if (*p == Ch('"'))
        {
            if (bQuoted && p[1] == Ch('"'))
            {
                // As CommandLineToArgvW: a literal quote, and the quoted part ends.
                strArgument += Ch('"');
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

template <typename Ch> std::vector<std::basic_string<Ch>> Split(const Ch* pszCommandLine)
{
    static const Ch s_empty[1] = {Ch('\0')};
    std::vector<std::basic_string<Ch>> arguments;
    const Ch* p = pszCommandLine != nullptr ? pszCommandLine : s_empty;
    p = SplitProgramPath(p, arguments);
    for (;;)
    {
        while (IsBlank(*p))
            ++p;
        if (*p == Ch('\0'))
            break;
        std::basic_string<Ch> strArgument;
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

std::vector<std::wstring> SplitCommandLine(const wchar_t* pszCommandLine)
{
    return Split(pszCommandLine);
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
