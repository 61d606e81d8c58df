// The folder chosen on the folder page, made absolute once before it is confirmed. The engine
// enters each folder it creates, so a relative folder would be resolved anew against a current
// folder that has moved, and the files would land below a second copy of it.
#pragma once

#include <functional>
#include <string>

// The platform's full-path operation with GetFullPathNameA's contract: the full form in
// pszBuffer and its length, the capacity needed when it does not fit, or 0 when it has none.
using FullPathFn =
    std::function<unsigned long(const char* pszPath, unsigned long nCapacity, char* pszBuffer)>;

// The full form of strFolder without trailing separators. A relative folder is resolved against
// the current folder; a bare drive ("D:", a drive's root as the folder page returns it) stays
// the drive's root. False when the folder has no full form or that does not fit a 256-byte path
// buffer.
bool MakeFolderAbsolute(const std::string& strFolder, const FullPathFn& fullPath,
                        std::string& strAbsolute);
