// The run's log (-log) as a plain-text file: created (or replaced) at start-up and written a
// line at a time, each line handed to the system at once, so that the record is complete up
// to the last step even when the program is stopped.
#pragma once

#include "SetupLog.h"

#include <windows.h>

#include <string>

class CSetupLogFile : public CSetupLog
{
public:
    CSetupLogFile() = default;
    ~CSetupLogFile() override;
    CSetupLogFile(const CSetupLogFile&) = delete;
    CSetupLogFile& operator=(const CSetupLogFile&) = delete;

    // Resolves pszPath against the current folder now (the engine changes the current folder
    // later) and creates the file, or empties a plain file already there; others may read it
    // meanwhile. False when it cannot, and when the path is a link of any kind (a symbolic
    // link, a junction or other reparse point, or a file with more than one hard link): the
    // program runs with the administrator's rights, and a link planted in a folder anyone may
    // write would make it overwrite the file the link points to. Such a file is left alone.
    bool Open(const char* pszPath);
    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    // The full path of the file.
    const std::string& Path() const { return m_strPath; }

    // Writes the line with a CR LF; nothing when the file is not open.
    void WriteLine(const std::string& strLine) override;

private:
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    std::string m_strPath;
};
