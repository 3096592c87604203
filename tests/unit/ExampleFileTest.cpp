// F2's writing: a file replaced keeps what it was (its mode, its other
// names, the file a link names), and names as long as a name may be.
#include "support/FileText.h"
#include "support/TempDir.h"

#include "examples/ExampleFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : ~0u;
}

} // namespace

TEST(ExampleFileWrite, AReplacedFileKeepsItsModeItsLinksAndTheFileALinkNames) {
    TempDir dir;
    const fs::path secret = dir.file("secret.pas", "old", 0600);
    const fs::path shared = dir.file("shared.pas", "old", 0664);
    const fs::path linked = dir.file("linked.pas", "old and longer than the new text", 0640);
    fs::create_hard_link(linked, dir.path() / "second-name.pas");
    const fs::path target = dir.file("target.pas", "old", 0644);
    fs::create_symlink("target.pas", dir.path() / "via-link.pas");
    for (const fs::path& p : {secret, shared, linked, dir.path() / "via-link.pas"}) EXPECT_EQ(ExampleFile::write(p, "new\n"), "") << p;
    EXPECT_EQ(modeOf(secret), 0600u);
    EXPECT_EQ(modeOf(shared), 0664u);
    EXPECT_EQ(modeOf(linked), 0640u);
    EXPECT_EQ(fileText(secret), "new\n");
    EXPECT_EQ(fileText(linked), "new\n");  // written in place, cut to the new text
    EXPECT_EQ(fileText(dir.path() / "second-name.pas"), "new\n");
    EXPECT_EQ(fs::hard_link_count(linked), 2u);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "via-link.pas"));
    EXPECT_EQ(fileText(target), "new\n");
    EXPECT_EQ(dir.strays({"secret.pas", "shared.pas", "linked.pas", "second-name.pas", "target.pas", "via-link.pas"}),
              std::vector<std::string>{});
}

// The temporary file beside a name of 248 or 255 bytes still has a name
// that fits; nothing is left of it.
TEST(ExampleFileWrite, NamesAsLongAsANameMayBeAreWritten) {
    TempDir dir;
    for (std::size_t length : {248u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".pas";
        EXPECT_EQ(ExampleFile::write(dir.path() / name, "program p; begin end.\n"), "") << length;
        EXPECT_EQ(fileText(dir.path() / name), "program p; begin end.\n") << length;
        EXPECT_EQ(dir.strays({name}).size(), 0u) << length;
        fs::remove(dir.path() / name);
    }
    EXPECT_EQ(ExampleFile::write(dir.path() / (std::string(256, 'n')), "x"), ExampleFile::reason(ENAMETOOLONG));
}
