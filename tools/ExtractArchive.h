// "payload extract": the installer's own walk over an archive file instead of the resource.
#pragma once

#include <cstddef>
#include <string>

// The target folder in the form the engine takes: a full Windows-form path without a
// trailing separator. On Linux a host folder becomes a path on drive Z: (the host's "/").
std::string EngineTargetFolder(const std::string& strHostFolder);

struct CExtractStats
{
    int m_nAllocations = 0;
    std::size_t m_nPeakBytes = 0;
    double m_nMilliseconds = 0;      // spent in ExtractPayload
    double m_nCheckMilliseconds = 0; // spent in the check and the verification before it
};

// Runs the installer's check before writing (CheckInstallTarget) and the verification of the
// chosen streams (CPayloadVerification), and then
// CPayloadReader::ExtractPayload on the archive with the option bits, through the system's
// file calls. Returns null or the installer's message text; the statistics are of the walk.
const char* ExtractArchive(const unsigned char* pArchive, std::size_t cbArchive, int nOptions,
                           const std::string& strHostTarget, CExtractStats& stats);
