// The README's pictures are the program's screens as they are now.
#include "ScreenPictures.h"
#include "SvgScreen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts differ, for a failure that can be read.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string l, m;
    for (int n = 1;; ++n) {
        const bool more = static_cast<bool>(std::getline(x, l)), moreToo = static_cast<bool>(std::getline(y, m));
        if (!more && !moreToo) return "";
        if (l != m || more != moreToo) return "line " + std::to_string(n) + ":\n  committed: " + l + "\n  now:       " + m;
    }
}

TEST(ScreenPictures, TheCommittedPicturesAreTheProgramsScreens) {
    const std::string readme = readFile(TIVEL_SOURCE_DIR "/README.md");
    for (const ScreenPicture& p : takeScreenPictures()) {
        const std::string file = "docs/screens/" + p.name + ".svg";
        const std::string committed = readFile(TIVEL_SOURCE_DIR "/" + file);
        const std::string now = screenSvg(p.screen, p.description);
        EXPECT_TRUE(committed == now) << file << " is not the program's screen any more; `make screens` "
                                      << "makes it again.\n" << firstDifference(committed, now);
        EXPECT_NE(readme.find("(" + file + ")"), std::string::npos) << "README.md does not show " << file;
    }
}

TEST(ScreenPictures, CellsBecomeTheTerminalsGlyphsAndColours) {
    ScreenBuffer s(5, 1);
    s.at(0, 0) = {0xC9, 0x1F};  // ╔, bright white on blue
    s.at(1, 0) = {'&', 0x1F};   // escaped in XML
    s.at(2, 0) = {0xA4, 0x4E};  // ñ, yellow on red
    s.at(3, 0) = {'x', 0x77};   // grey on grey
    s.at(4, 0) = {0xB0, 0x71};  // ░, blue on grey
    const std::string svg = screenSvg(s, "a <b>");
    EXPECT_NE(svg.find("<title>a &lt;b&gt;</title>"), std::string::npos);
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#0000aa\"/>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<rect x=\"20\" y=\"0\" width=\"10\" height=\"20\" fill=\"#aa0000\"/>"), std::string::npos);
    EXPECT_NE(svg.find("<text x=\"10\" y=\"15\" fill=\"#ffffff\">&amp;</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<text x=\"20\" y=\"15\" fill=\"#ffff55\">ñ</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"#aaaaaa\">x</text>"), std::string::npos) << svg;
    // The double corner as lines that meet its neighbours' at the cell's
    // edges: the outer pair from (3, 8), the inner pair from (7, 12).
    EXPECT_NE(svg.find("<path fill=\"#ffffff\" d=\"M3 7.25h7v1.5h-7zM7 11.25h3v1.5h-3zM2.25 8h1.5v12h-1.5zM6.25 12h1.5v8h-1.5z\"/>"),
              std::string::npos) << svg;
    // A shade as its share of ink over the background.
    EXPECT_NE(svg.find("<path fill=\"#0000aa\" fill-opacity=\"0.25\""), std::string::npos) << svg;
    EXPECT_EQ(svg.find("░"), std::string::npos);
}

} // namespace
