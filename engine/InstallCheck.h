// The check before an install creates or replaces anything: whether the chosen entries of a
// payload archive fit on the target's volume, and whether every existing file they will
// replace can be replaced now. It reads only the record headers (no decompression) and
// changes nothing on the disk.
#pragma once

#include "FileOps.h"

#include <cstddef>

enum InstallCheckResult
{
    INSTALL_CHECK_PASSED,
    // The chosen entries, each rounded up to the volume's allocation unit and with one unit
    // per folder still to be made, less the rounded sizes of the files they replace, need more
    // than the free space of the volume that holds the target (its nearest existing folder);
    // also when that volume cannot be asked.
    INSTALL_CHECK_NO_ROOM,
    // An existing file that an entry will replace cannot be opened exclusively now (another
    // program holds it open), or a folder stands where the file goes.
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
    // True when the check found no existing file or folder at the path of any chosen entry:
    // the install then has nothing to clear or remove before it writes.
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
