// Hands over to the installer named by its first argument, as the setup program does at the
// end of a run. Whatever runs after the call leaves a mark in the file named by its second
// argument and ends with exit code 3 (4 when the mark could not be written).
#include "Launches.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    StartAcrobatSetup(argv[1]);
    FILE* pFile = std::fopen(argv[2], "w");
    if (pFile == nullptr)
        return 4;
    const bool bWritten = std::fputs("the call returned\n", pFile) >= 0;
    return std::fclose(pFile) == 0 && bWritten ? 3 : 4;
}
