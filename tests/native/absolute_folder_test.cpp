// The chosen folder made absolute against the current folder, with the platform's full-path
// rules of the file-call stand-in.
#include "AbsoluteFolder.h"
#include "BoundedText.h"
#include "MappedFileOps.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(AbsoluteFolder, ResolvesAgainstTheCurrentFolderAndKeepsADriveRoot)
{
    CTempFolder temp;
    temp.MakeFolder("media");
    CMappedFileOps files;
    files.MapDrive('C', temp.Path());
    files.MapDrive('D', temp.Path() + "/media");
    ASSERT_EQ(files.ChangeDir("D:\\"), 0);
    ASSERT_EQ(files.ChangeDir("C:\\media"), 0); // D: keeps its root as its current folder
    const FullPathFn fullPath =
        [&files](const char* pszPath, unsigned long nCapacity, char* pszBuffer)
    { return files.FullPathName(pszPath, nCapacity, pszBuffer); };

    const std::string strLongest(246, 'n'); // "C:\media\" and 246 characters: 255
    const std::string strRefused = "(refused)";
    const struct
    {
        std::string strFolder;
        std::string strAbsolute;
    } cases[] = {
        {"RelLV", "C:\\media\\RelLV"},
        {"RelLV\\", "C:\\media\\RelLV"},
        {"..\\LV", "C:\\LV"},
        {".", "C:\\media"},
        {"\\LV", "C:\\LV"},
        {"C:/LV//x/", "C:\\LV\\x"},
        {"D:\\LV\\", "D:\\LV"},
        {"D:LV", "D:\\LV"},
        // A drive's root as the folder page hands it back, whatever the drive's current folder.
        {"C:", "C:"},
        {"c:", "c:"},
        {"C:\\", "C:"},
        {"\\\\server\\share\\", "\\\\server\\share"},
        {"", strRefused},
        {strLongest, "C:\\media\\" + strLongest},
        {strLongest + "n", strRefused},
    };
    for (const auto& c : cases)
    {
        std::string strAbsolute = strRefused;
        const bool bMade = MakeFolderAbsolute(c.strFolder, fullPath, strAbsolute);
        EXPECT_EQ(bMade, c.strAbsolute != strRefused) << c.strFolder;
        EXPECT_EQ(strAbsolute, c.strAbsolute) << c.strFolder;
    }
}

TEST(AbsoluteFolder, FullFormIsBoundToAPathBuffer)
{
    CMappedFileOps files;
    files.MapDrive('C', "/nonexistent");
    ASSERT_EQ(files.ChangeDir("C:\\"), -1); // the current folder stays on Z:
    const FullPathFn fullPath =
        [&files](const char* pszPath, unsigned long nCapacity, char* pszBuffer)
    { return files.FullPathName(pszPath, nCapacity, pszBuffer); };

    std::string strAbsolute;
    const std::string strFits = "C:\\" + std::string(PATH_BUFFER - 4, 'f');
    ASSERT_TRUE(MakeFolderAbsolute(strFits, fullPath, strAbsolute));
    EXPECT_EQ(strAbsolute, strFits);
    EXPECT_FALSE(MakeFolderAbsolute(strFits + "f", fullPath, strAbsolute));
    // Collapsed, the same text fits again.
    EXPECT_TRUE(MakeFolderAbsolute("C:\\\\" + strFits.substr(3), fullPath, strAbsolute));
}
} // namespace
