// payload_limit: the two halves of an extraction measured apart, as the lower bound the
// benchmark holds "payload extract" against.
//   payload_limit inflate ARCHIVE         inflates every stream into one reused buffer
//   payload_limit write ARCHIVE FOLDER    inflates everything first (not timed), then only
//                                         writes the files below FOLDER (timed)
// Prints the timed part in milliseconds.
#include "ArchiveFile.h"
#include "ArchiveScanner.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace
{
// One file's host path and its inflated bytes, held in memory so that the write phase times only
// the file writes.
struct CInflated
{
    std::string m_strPath; // below the folder, with "/" and single separators
    std::vector<unsigned char> m_content;
};

// The entries of the archive; false when it is malformed.
bool ReadEntries(const CArchiveFile& archive, std::vector<CArchiveEntry>& entries)
{
    CArchiveScanner scanner(archive.Data(), archive.Size());
    CArchiveEntry entry;
    CArchiveScanner::EStep nStep;
    // The loop stops at the first step that is not an entry. Entries read before a problem stay in
    // the vector, but the function still returns false.
    while ((nStep = scanner.Next(entry)) == CArchiveScanner::STEP_ENTRY)
        entries.push_back(entry);
    if (nStep == CArchiveScanner::STEP_PROBLEM)
        std::cerr << "payload_limit: " << scanner.Problem() << '\n';
    return nStep == CArchiveScanner::STEP_END;
}

// Turns backslashes into slashes and collapses runs of separators, so "\instr.lib\LH7400\\a.vi"
// becomes "/instr.lib/LH7400/a.vi". The leading separator joins it directly to the folder.
std::string HostPath(const std::string& strName)
{
    std::string strPath;
    for (const char ch : strName)
    {
        const char chOut = ch == '\\' ? '/' : ch;
        if (chOut == '/' && !strPath.empty() && strPath.back() == '/')
            continue;
        strPath += chOut;
    }
    return strPath;
}

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

int Inflate(const std::vector<CArchiveEntry>& entries)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<unsigned char> buffer;
    for (const CArchiveEntry& entry : entries)
    {
        // The buffer only grows, so the largest entry sets its final size and later entries reuse
        // it. Any resizing falls inside the timed span.
        if (buffer.size() < entry.m_nUncompressed)
            buffer.resize(entry.m_nUncompressed);
        uLongf nLength = entry.m_nUncompressed;
        // zlib's uncompress fails, rather than overrunning, when a stream yields more than the
        // declared size, and that ends the run with 1.
        if (uncompress(buffer.data(), &nLength, entry.m_pStream, entry.m_nCompressed) != Z_OK)
            return 1;
    }
    std::printf("inflate: %.3f ms\n", Milliseconds(start));
    return 0;
}

int Write(const std::vector<CArchiveEntry>& entries, const std::string& strFolder)
{
    std::vector<CInflated> files;
    for (const CArchiveEntry& entry : entries)
    {
        // All files are inflated before the timer starts, so this work is excluded from the figure
        // printed.
        CInflated file{strFolder + HostPath(entry.m_strName),
                       std::vector<unsigned char>(entry.m_nUncompressed)};
        uLongf nLength = entry.m_nUncompressed;
        if (uncompress(file.m_content.data(), &nLength, entry.m_pStream, entry.m_nCompressed) !=
            Z_OK)
            return 1;
        files.push_back(std::move(file));
    }

    const auto start = std::chrono::steady_clock::now();
    std::set<std::string> made;
    for (const CInflated& file : files)
    {
        // The search starts at index 1 so an absolute folder's leading "/" yields no empty prefix.
        // The set makes each folder once per run, and mkdir's errors are ignored because a folder
        // may already exist. For "/tmp/o/instr.lib/a.vi" it makes /tmp, /tmp/o and
        // /tmp/o/instr.lib.
        for (std::size_t n = file.m_strPath.find('/', 1); n != std::string::npos;
             n = file.m_strPath.find('/', n + 1))
            if (made.insert(file.m_strPath.substr(0, n)).second)
                mkdir(file.m_strPath.substr(0, n).c_str(), 0755);
        std::FILE* pFile = std::fopen(file.m_strPath.c_str(), "wb");
        if (pFile == nullptr)
            return 1;
        const bool bWritten = std::fwrite(file.m_content.data(), 1, file.m_content.size(), pFile) ==
                              file.m_content.size();
        // The fclose result is checked as well, because buffered data may fail to reach the file
        // only when it is closed.
        if (std::fclose(pFile) != 0 || !bWritten)
            return 1;
    }
    std::printf("write: %.3f ms\n", Milliseconds(start));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string strMode = argc > 1 ? argv[1] : "";
    // inflate needs exactly the archive argument and write needs the archive and the folder;
    // anything else is a usage error with exit 2.
    if (!((strMode == "inflate" && argc == 3) || (strMode == "write" && argc == 4)))
    {
        std::cerr << "usage: payload_limit inflate ARCHIVE | write ARCHIVE FOLDER\n";
        return 2;
    }
    CArchiveFile archive;
    std::string strError;
    std::vector<CArchiveEntry> entries;
    if (!archive.Open(argv[2], strError))
    {
        std::cerr << "payload_limit: " << strError << '\n';
        return 1;
    }
    if (!ReadEntries(archive, entries))
        return 1;
    return strMode == "inflate" ? Inflate(entries) : Write(entries, argv[3]);
}
