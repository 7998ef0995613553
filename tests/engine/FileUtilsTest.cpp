/*
 * Runs the process-wide file utilities against real files in a temporary folder: name lookup,
 * reading, writing, removal and the sweep of leftover temporaries. The fixture points the resource
 * root at assets and the writable folder at writable, and the tests then plant files directly
 * through dir and look at them through files, or the other way round. Checking one side with the
 * other keeps an error in the utilities from hiding itself. Search paths are not reset on entry,
 * so the tests about lookup set their own list first.
 */
#include "engine/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "kit/TempDir.h"

namespace {

// The file utilities are one per process: each test works in a fresh folder and
// puts the search paths, the resource root and the writable folder back after.
class FileUtilsTest : public ::testing::Test {
protected:
    // The old settings have to be read before the two setters below overwrite them, or TearDown
    // would restore the temporary paths.
    void SetUp() override {
        savedSearchPaths_ = files->getSearchPaths();
        savedRoot_ = files->getResourceRootPath();
        savedWritable_ = files->getWritablePath();
        files->setResourceRootPath(dir.file("assets"));
        files->setWritablePath(dir.file("writable"));
    }
    // googletest destroys the fixture after TearDown, so dir still exists while the settings are
    // switched away from it.
    void TearDown() override {
        files->setSearchPaths(savedSearchPaths_);
        files->setResourceRootPath(savedRoot_);
        files->setWritablePath(savedWritable_);
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    kit::TempDir dir;

private:
    std::vector<std::string> savedSearchPaths_;
    std::string savedRoot_;
    std::string savedWritable_;
};

TEST_F(FileUtilsTest, FindsTheFirstSearchFolderHoldingTheName) {
    dir.write("assets/fonts/a.txt", "fonts");
    dir.write("assets/GamePlay/a.txt", "gameplay");
    dir.write("assets/GamePlay/b.txt", "only here");
    dir.write("writable/c.txt", "written");
    // The first two entries are relative and resolve under the resource root, giving assets/fonts/
    // and assets/GamePlay/; the writable folder is passed as a full path. a.txt is in both of the
    // first two, so only the order of the list decides which is read.
    files->setSearchPaths({"fonts", "GamePlay", files->getWritablePath()});

    EXPECT_EQ(files->fullPathForFilename("a.txt"), dir.file("assets/fonts/a.txt"));
    EXPECT_EQ(files->getStringFromFile("a.txt"), "fonts");
    EXPECT_EQ(files->getStringFromFile("b.txt"), "only here");
    EXPECT_EQ(files->getStringFromFile("c.txt"), "written");

    // Setting the list replaces it whole: the old folders are no longer searched.
    files->setSearchPaths({"GamePlay"});
    EXPECT_EQ(files->getStringFromFile("a.txt"), "gameplay");
    EXPECT_FALSE(files->isFileExist("c.txt"));
    // The list comes back normalised, with the missing slash added, and without the resource root,
    // which is searched though nobody listed it.
    EXPECT_EQ(files->getSearchPaths(), std::vector<std::string>{"GamePlay/"});
}

TEST_F(FileUtilsTest, ResourceRootIsSearchedLastAndAbsoluteNamesStandAlone) {
    dir.write("assets/sheet.plist", "root");
    dir.write("assets/SideMenu/green/sheet.plist", "nested");
    files->setSearchPaths({"SideMenu/green/"});
    // Both folders hold this name, so "nested" shows that a listed folder goes before the root.
    EXPECT_EQ(files->getStringFromFile("sheet.plist"), "nested");
    // No SideMenu/green/SideMenu/green/ exists, so the listed folder misses and the root, tried
    // after it, supplies the file.
    EXPECT_EQ(files->getStringFromFile("SideMenu/green/sheet.plist"), "nested");
    files->setSearchPaths({});
    EXPECT_EQ(files->getStringFromFile("sheet.plist"), "root");
    EXPECT_EQ(files->fullPathForFilename(dir.file("assets/sheet.plist")), dir.file("assets/sheet.plist"));
}

TEST_F(FileUtilsTest, MissingFilesReadEmpty) {
    dir.write("assets/Languages/folder/x.txt", "x");
    files->setSearchPaths({"Languages"});
    // Four ways to miss: an absent name, a name that matches a folder, an empty name and an absent
    // absolute path. An empty name joined to a search folder would give the folder itself, which
    // must not count as a file either.
    for (const std::string name : {"none.txt", "folder", "", "/no/such/file"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files->fullPathForFilename(name), "");
        EXPECT_FALSE(files->isFileExist(name));
        EXPECT_EQ(files->getStringFromFile(name), "");
        EXPECT_TRUE(files->getDataFromFile(name).empty());
    }
    // The folder does exist, so "folder" missed above because it is no regular file, not because
    // the path was wrong.
    EXPECT_TRUE(files->isDirectoryExist("Languages/folder"));
}

TEST_F(FileUtilsTest, WritesReplaceOlderContentAndRelativePathsGoToTheWritableFolder) {
    // The zero byte in fifth place would cut the data to four bytes if it were handled as a C
    // string; 0x0a would show a newline translation.
    std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', 0x00, 0x0a, 0xff};
    ASSERT_TRUE(files->writeDataToFile(bytes, "kestrow_cards_style1.webp"));
    EXPECT_EQ(dir.read("writable/kestrow_cards_style1.webp"), std::string(bytes.begin(), bytes.end()));

    std::string full = files->getWritablePath() + "bookmark_dictionary";
    // The first text has 27 characters and the second 5, so a write that did not drop the old
    // content would leave its tail behind "short".
    ASSERT_TRUE(files->writeStringToFile("a much longer first content", full));
    ASSERT_TRUE(files->writeStringToFile("short", full));
    EXPECT_EQ(files->getStringFromFile(full), "short");
    size_t entries = 0;
    // The iterator skips the dot entries, so the count is of what the writes really left.
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("writable"))) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2u);  // the picture and the dictionary, no temporaries left

    // The relative name reaches the file written by its full path above, since removal resolves
    // against the writable folder too. A second removal finds nothing and reports false.
    EXPECT_TRUE(files->removeFile("bookmark_dictionary"));
    EXPECT_FALSE(files->isFileExist(full));
    EXPECT_FALSE(files->removeFile("bookmark_dictionary"));
}

// Each content is one letter repeated, with its own length: 3000, 4111, 5222 and 6333 characters.
// A read that is cut short, empty or a blend of two writes therefore equals none of the four.
TEST_F(FileUtilsTest, WritersOfTheSameFileNeverMixTheirContents) {
    const std::string path = files->getWritablePath() + "leaderboard.jpg";
    std::vector<std::string> contents;
    for (int w = 0; w < 4; ++w)
        contents.push_back(std::string(3000 + w * 1111, static_cast<char>('a' + w)));
    // The file has to exist before the reader starts, or an early empty read would count as torn.
    ASSERT_TRUE(files->writeStringToFile(contents[0], path));

    std::atomic<bool> writing{true};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        // w is captured by value because the loop changes it while the threads run; the rest
        // outlives them through the joins below.
        writers.emplace_back([&, w] {
            for (int i = 0; i < 100; ++i)
                files->writeStringToFile(contents[static_cast<size_t>(w)], path);
        });
    }
    // A plain int is enough: the reader alone changes it, and it is read here only after the join.
    int torn = 0;
    std::thread reader([&] {
        while (writing) {
            std::string read = files->getStringFromFile(path);
            if (std::find(contents.begin(), contents.end(), read) == contents.end())
                ++torn;
        }
    });
    for (auto& writer : writers)
        writer.join();
    // Cleared only once the writers are joined, so that the reader overlaps their whole run;
    // joining the reader before this would wait for ever.
    writing = false;
    reader.join();
    EXPECT_EQ(torn, 0);
    // Which writer finishes last is open, so any of the four contents will do.
    EXPECT_NE(std::find(contents.begin(), contents.end(), files->getStringFromFile(path)), contents.end());
}

// The three targets fail for different reasons: a parent that is a file, a path that is a folder,
// and no path at all. The file in the way must survive the attempt.
TEST_F(FileUtilsTest, WritingWhereNoFileCanBeMadeFails) {
    dir.write("writable/plain", "a file, not a folder");
    EXPECT_FALSE(files->writeStringToFile("x", "plain/inside.txt"));
    EXPECT_FALSE(files->writeStringToFile("x", files->getWritablePath()));
    EXPECT_FALSE(files->writeStringToFile("x", ""));
    EXPECT_EQ(dir.read("writable/plain"), "a file, not a folder");
}

// Writers killed between their temporary and its rename leave it for good; a launch
// (the writable folder set) and the first write into any other folder clear what the
// dead left, for every file, while a live writer's temporary stays.
TEST_F(FileUtilsTest, TemporariesOfDeadWritersGoAtLaunchAndAtTheFirstWriteIntoAFolder) {
    // Three kinds of owner: a process that has ended, this one, and the parent, which is taken to
    // be still running.
    const std::string dead = std::to_string(kit::endedProcessId());
    const std::string own = std::to_string(getpid());
    const std::string live = std::to_string(getppid());
    struct Leftover {
        std::string name;
        bool removed;
    };
    // A name is swept when it reads file name, ".kestrow-tmp-", process id, "-", digits, and that
    // process cannot still be writing it. So "-0x" stays for its stray letter, a name without the
    // last number stays, and so does one with nothing before the marker. Process 1 counts as
    // alive.
    const Leftover leftovers[] = {
        {"bookmark_dictionary.kestrow-tmp-" + dead + "-0", true},
        {"kestrow_cards_style1.webp.download.kestrow-tmp-" + dead + "-7", true},
        {"settings.txt.kestrow-tmp-" + dead + "-2", true},
        // An earlier run that had this process's id: nothing of this process writes it.
        {"leaderboard.jpg.kestrow-tmp-" + own + "-12", true},
        {"bookmark_dictionary.kestrow-tmp-" + live + "-3", false},
        {"bookmark_dictionary.kestrow-tmp-1-3", false},
        {"notes.kestrow-tmp-" + dead + "-0x", false},
        {"notes.kestrow-tmp-" + dead, false},
        {".kestrow-tmp-" + dead + "-0", false},
        // Another program's temporaries in a shared folder, however dead their writer.
        {"photo.jpg.tmp-" + dead + "-0", false},
        {"bookmark_dictionary.tmp-" + dead + "-0", false},
        {"report.txt.kestrow-tmp-" + dead + "-0.tmp-" + dead + "-1", false},
        {"bookmark_dictionary", false},
    };
    // Both folders get the same leftovers, so the two triggers below are held to the same table.
    for (const std::string folder : {"launch", "other"}) {
        SCOPED_TRACE(folder);
        for (const Leftover& leftover : leftovers)
            dir.write(folder + "/" + leftover.name, "left over");
    }
    // Setting the path sweeps launch, while other is swept by the write that follows; both must
    // come after the leftovers are planted.
    files->setWritablePath(dir.file("launch"));
    ASSERT_TRUE(files->writeStringToFile("new", dir.file("other/written.txt")));
    for (const std::string folder : {"launch", "other"}) {
        for (const Leftover& leftover : leftovers) {
            // access returns nonzero when the file is gone. Asking the system directly keeps the
            // utilities from judging their own sweep.
            EXPECT_EQ(access(dir.file(folder + "/" + leftover.name).c_str(), F_OK) != 0, leftover.removed)
                << folder << "/" << leftover.name;
        }
    }
    EXPECT_EQ(dir.read("other/written.txt"), "new");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsInSlash) {
    // None of the three levels exists yet, so the parents have to be made as well.
    files->setWritablePath(dir.file("deep/new/folder"));
    EXPECT_EQ(files->getWritablePath(), dir.file("deep/new/folder/"));
    EXPECT_TRUE(files->isDirectoryExist(files->getWritablePath()));
}

}  // namespace
