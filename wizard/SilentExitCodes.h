// The exit codes of a silent run, for the deployment tool that started it. The wizard always
// ends with 0. 1618 and 1641 are the codes deployment tools already know from the Windows
// Installer: retry later, and success with a restart started.
#pragma once

constexpr int EXIT_INSTALLED = 0;          // everything chosen was installed
constexpr int EXIT_FAILED = 1;             // the installation failed; the log has the failure
constexpr int EXIT_NOWHERE = 2;            // no folder to install into
constexpr int EXIT_NOT_UNDERSTOOD = 3;     // the command line (or the log file) was refused
constexpr int EXIT_ALREADY_RUNNING = 1618; // another Setup.exe is running: try again later
constexpr int EXIT_RESTARTING = 1641;      // installed, and the restart has been started
