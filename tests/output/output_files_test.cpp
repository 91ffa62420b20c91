// SPDX-License-Identifier: MIT
#include "output/output_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "problem/error.h"

namespace pikoran {
namespace {

namespace fs = std::filesystem;

class OutputFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "output-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  int Entries() const {
    return static_cast<int>(std::distance(fs::directory_iterator(folder_), {}));
  }

  fs::path folder_;
};

TEST_F(OutputFilesTest, NamesChangeOnlyOnCommitAndKeepTheirPermissions) {
  Put(Path("old.png"), "old");
  chmod(Path("old.png").c_str(), 0640);
  fs::create_symlink("old.png", Path("link.png"));
  {
    OutputFiles files;
    files.Open(Path("new.png"));
    files.Write("new");
    files.Open(Path("link.png"));  // through the link, the file it points to
    files.Write("replaced");
    files.Close();
    EXPECT_EQ(Read(Path("old.png")), "old");
    EXPECT_FALSE(fs::exists(Path("new.png")));
    EXPECT_EQ(Entries(), 4);  // two temporary files beside the two names
    files.Commit();
  }
  EXPECT_EQ(Entries(), 3);
  EXPECT_EQ(Read(Path("new.png")), "new");
  EXPECT_EQ(Read(Path("old.png")), "replaced");
  EXPECT_TRUE(fs::is_symlink(Path("link.png")));
  struct stat st;
  ASSERT_EQ(stat(Path("old.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(OutputFilesTest, AFailedRunLeavesTheOldFilesAndNoOthers) {
  Put(Path("a-1.png"), "old");
  fs::create_directory(Path("a-2.png"));
  try {
    OutputFiles files;
    files.Open(Path("a-1.png"));
    files.Write("new");
    files.Open(Path("a-2.png"));
    ADD_FAILURE() << "a folder was opened for writing";
  } catch (const WriteError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot write '" + Path("a-2.png") + "': Is a directory");
    EXPECT_EQ(e.Name(), Path("a-2.png"));
    EXPECT_EQ(e.Reason(), "Is a directory");
  }
  EXPECT_EQ(Entries(), 2);
  EXPECT_EQ(Read(Path("a-1.png")), "old");
}

// A rename that fails part way (here a folder appeared where the second
// file goes) names that file, removes every temporary file not renamed,
// and leaves the names renamed before it, which cannot be taken back.
TEST_F(OutputFilesTest, ACommitFailingMidwayLeavesNoTemporaryFile) {
  try {
    OutputFiles files;
    for (const char* name : {"p-1.png", "p-2.png", "p-3.png"}) {
      files.Open(Path(name));
      files.Write(name);
    }
    files.Close();
    fs::create_directory(Path("p-2.png"));
    Put(Path("p-2.png") + "/inside", "x");  // a folder with something in it
    files.Commit();
    ADD_FAILURE() << "the commit renamed a file over a folder";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot write '" + Path("p-2.png") + "': Is a directory");
  }
  EXPECT_EQ(Read(Path("p-1.png")), "p-1.png");
  EXPECT_TRUE(fs::is_directory(Path("p-2.png")));
  EXPECT_FALSE(fs::exists(Path("p-3.png")));
  EXPECT_EQ(Entries(), 2);  // p-1.png and the folder: no temporary file
}

// A name as long as the folder takes is written: its temporary name then
// is a shorter one beside it, and nothing of it is left.
TEST_F(OutputFilesTest, TheLongestLegalNamesAreWritten) {
  const long longest = pathconf(folder_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 8);
  for (const long length : {longest - 7, longest - 6, longest}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(static_cast<std::size_t>(length) - 4, 'a') + ".pdf";
    {
      OutputFiles files;
      files.Open(Path(name));
      files.Write("sheet");
      files.Commit();
    }
    EXPECT_EQ(Read(Path(name)), "sheet");
    EXPECT_EQ(Entries(), 1);
    fs::remove(Path(name));
  }
}

// A full disk is told with the system's words, however little was
// written before it (the device's own buffer, written at the end).
TEST_F(OutputFilesTest, AFullDiskSaysSo) {
  OutputFiles files;
  files.Open("/dev/full");
  OutputDevice device(files);
  EXPECT_EQ(device.write("%PDF-1.4\n", 9), 9);
  try {
    device.Finish();
    ADD_FAILURE() << "a write to a full disk succeeded";
  } catch (const WriteError& e) {
    EXPECT_EQ(e.Reason(), "No space left on device");
  }
}

}  // namespace
}  // namespace pikoran
