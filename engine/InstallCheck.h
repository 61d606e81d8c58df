// The check before an install creates or replaces anything: whether the chosen entries of a
// payload archive fit, at every moment of the install, on each volume they are written to,
// and whether every existing file they will replace can be replaced now. It reads only the
// record headers (no decompression) and changes nothing on the disk.
#pragma once

#include "FileOps.h"

#include <cstddef>

enum InstallCheckResult
{
    INSTALL_CHECK_PASSED,
    // On some volume written to, the largest amount the install needs at any moment is more
    // than that volume's free space; also when a volume cannot be asked, or the target lies
    // below a file. The install replaces file after file in archive order, each older file
    // deleted just before its replacement is written, so on each volume it needs, in archive
    // order, the running total of each chosen entry's size and one unit per folder still to
    // be made, less the sizes of the files they replace, all rounded up to that volume's
    // allocation unit; the largest value that total reaches must fit. A folder below the
    // target that is a volume of its own (a mount point, a junction to another drive) is
    // counted by itself.
    INSTALL_CHECK_NO_ROOM,
    // An existing file that an entry will replace cannot be opened now for reading, deleting
    // and changing its attributes without sharing (another program holds it open, the user's
    // rights or the file system forbid it), a folder stands where the file goes, or a file
    // stands where one of the entry's folders goes.
    INSTALL_CHECK_CANNOT_REPLACE,
    // The stream of a chosen entry is damaged (or a record is malformed): m_pszMessage is the
    // engine's "Decompression error". Reported by the verification that follows the check.
    INSTALL_CHECK_DAMAGED,
};

struct CInstallCheck
{
    InstallCheckResult m_nResult = INSTALL_CHECK_PASSED;
    // For INSTALL_CHECK_CANNOT_REPLACE: "Could not create file <%s>" with that file's full
    // path, in the engine's message buffer, as the install itself would have shown it.
    const char* m_pszMessage = nullptr;
    // True when the check looked at every chosen entry and found nothing, file or folder, at
    // the path of any of them: a fresh install, with nothing to replace.
    bool m_bNothingToReplace = false;
};

// The wizard shows the folder-creation text for INSTALL_CHECK_NO_ROOM; this is the same text
// as the string table's IDS_ERR_INSTALL_DIR, for the programs that have no string table.
extern const char g_szInstallDirError[];

// Runs the check over the entries whose category shares a bit with nOptions, for the target
// folder as ExtractPayload takes it (without a trailing separator). No room is reported before
// a file that cannot be replaced. Entries after a malformed record are not looked at: the
// walk reports that record itself.
CInstallCheck CheckInstallTarget(const unsigned char* pArchive, std::size_t cbArchive, int nOptions,
                                 const char* pszTarget, CFileOps& files);
