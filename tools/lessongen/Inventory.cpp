/*
 * Compares measured blocks with the course's known figures and prints the result as a table.
 * expectedBlocks() holds the figures, expectedBlock() finds one block's row, and differences()
 * returns a short key for each figure that is off. printInventory() uses these keys to mark the
 * columns, so both functions must spell them the same. Blocks without known figures are printed
 * and added to the totals but cannot make the check fail.
 */
#include "Inventory.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lessongen {

// The rows are filled by position, so the order of ExpectedBlock's members matters. Many rows stop
// after nine values and leave the figures for long lines and TABs at their defaults; block 213
// writes them out to reach its 5 TABs.
const std::vector<ExpectedBlock>& expectedBlocks() {
    // number, bytes, rows, longest, example lines, opening, "~" in ordinary
    // lines, odd-"~" lines, example lines with "~", then the lines over 76
    // characters (ordinary, example, of either kind) and the TAB bytes.
    static const std::vector<ExpectedBlock> table = {
        {151, 4470, 100, 72, 0, 'F', 14, 0, 0},
        {152, 5897, 122, 73, 3, 'E', 8, 0, 0},
        {153, 3895, 87, 77, 2, 'B', 8, 0, 0, 0, 0, 1},
        {154, 4831, 308, 73, 3, 'B', 24, 22, 0},
        {156, 1948, 60, 72, 2, 'B', 28, 0, 0},
        {157, 676, 22, 71, 2, 'B', 1, 1, 0},
        {161, 7115, 225, 76, 55, 'A', 78, 0, 0},
        {162, 10345, 289, 77, 77, 'A', 44, 0, 0, 0, 0, 1},
        {163, 15301, 417, 76, 217, 'A', 30, 0, 0},
        {164, 10246, 274, 83, 106, 'C', 20, 0, 0, 0, 1, 0},
        {170, 3159, 157, 76, 0, 'F', 53, 49, 0},
        {200, 5031, 111, 74, 2, 'A', 34, 0, 0},
        {201, 5994, 141, 73, 9, 'A', 36, 0, 0},
        {202, 7739, 216, 74, 41, 'A', 66, 0, 0},
        {203, 5567, 136, 74, 25, 'A', 36, 0, 0},
        {204, 6364, 158, 75, 38, 'A', 66, 0, 0},
        {205, 5870, 194, 76, 88, 'A', 42, 0, 0},
        {206, 3788, 122, 72, 33, 'C', 23, 1, 0},
        {207, 8056, 254, 74, 89, 'A', 22, 0, 0},
        {208, 6172, 167, 76, 74, 'A', 20, 0, 0},
        {209, 9845, 271, 76, 69, 'A', 52, 0, 0},
        {210, 8333, 222, 76, 115, 'A', 50, 0, 0},
        {211, 8172, 187, 76, 62, 'A', 38, 0, 0},
        {212, 8624, 244, 76, 83, 'A', 26, 0, 0},
        {213, 7147, 159, 75, 33, 'A', 18, 0, 0, 0, 0, 0, 5},
        {214, 7756, 167, 75, 2, 'A', 24, 0, 0},
        {215, 6165, 195, 78, 72, 'A', 26, 0, 0, 1, 1, 0},
        {217, 12202, 327, 76, 140, 'A', 58, 0, 12},
        {220, 2402, 91, 72, 2, 'A', 12, 0, 0},
        {221, 3829, 121, 74, 36, 'A', 22, 0, 0},
        {222, 4221, 169, 71, 2, 'A', 24, 4, 0},
        {223, 6210, 193, 76, 55, 'A', 16, 0, 0},
        {224, 5947, 204, 72, 2, 'A', 26, 0, 0},
        {225, 5566, 145, 75, 45, 'A', 20, 0, 0},
        {226, 5543, 153, 76, 59, 'A', 20, 0, 0},
        {227, 8438, 253, 71, 0, 'F', 0, 0, 0},
        {228, 8127, 216, 77, 2, 'A', 2, 0, 0, 0, 0, 1},
        {229, 10359, 271, 76, 98, 'A', 22, 0, 0},
        {230, 10746, 278, 76, 63, 'A', 38, 0, 0},
        {232, 6841, 168, 74, 48, 'A', 24, 0, 0},
        {233, 8008, 232, 75, 101, 'A', 16, 0, 0},
        {234, 16569, 455, 74, 236, 'A', 24, 2, 0},
        {235, 12802, 365, 76, 184, 'A', 30, 0, 0},
        {236, 14538, 305, 76, 94, 'A', 60, 0, 0},
        {237, 16563, 495, 76, 372, 'A', 14, 0, 43},
        {238, 13579, 385, 79, 230, 'A', 28, 0, 11, 0, 6, 0},
        {239, 773, 23, 70, 2, 'D', 0, 0, 0},
    };
    return table;
}

// Gives nullptr for a number not in the table. The pointer stays valid for the whole run, as the
// table is static and constant.
const ExpectedBlock* expectedBlock(int number) {
    for (const auto& e : expectedBlocks())
        if (e.number == number) return &e;
    return nullptr;
}

namespace {

// The tolerance is rounded down to whole units: 3 percent of 676 bytes is 20.28, so 20 bytes
// either way pass and 21 do not. Small figures get no slack at all: 10 percent of 8 is 0. The 1e-9
// keeps a product that should be whole, but comes out a hair below it, from losing a unit.
bool within(int actual, int expected, double fraction) {
    return std::abs(actual - expected) <= std::floor(expected * fraction + 1e-9);
}

} // namespace

std::vector<std::string> differences(const ExpectedBlock& e, const BlockShape& a) {
    std::vector<std::string> d;
    if (!within(a.bytes, e.bytes, 0.03)) d.push_back("bytes");
    if (a.rows != e.rows) d.push_back("rows");
    if (a.longest != e.longest) d.push_back("longest");
    // Up to 3 example lines must match exactly. Above that 5 percent is allowed, rounded down: 55
    // lines may be 53 to 57, while 9 must still be 9.
    if (e.exampleLines <= 3 ? a.exampleLines != e.exampleLines : !within(a.exampleLines, e.exampleLines, 0.05))
        d.push_back("example");
    if (a.opening != e.opening) d.push_back("opening");
    if (!within(a.ordinaryTildes, e.ordinaryTildes, 0.10)) d.push_back("tildes");
    if (a.oddTildeLines != e.oddTildeLines) d.push_back("odd");
    if (a.exampleTildeLines != e.exampleTildeLines) d.push_back("exampleTilde");
    int longExpected = e.longOrdinary + e.longExample + e.longAny;
    // The total must match exactly, but lines listed as "either kind" may fall on either side.
    // Block 153 expects one such line, so 1/0 and 0/1 both pass; block 238 expects six example
    // lines, so 0/6 passes and 1/5 does not.
    bool longOk = a.longOrdinary + a.longExample == longExpected && a.longOrdinary >= e.longOrdinary &&
                  a.longExample >= e.longExample;
    if (!longOk) d.push_back("long");
    // Each TAB must also stand between sentences: for block 213, five TABs of which only four do
    // so are reported.
    if (a.tabs != e.tabs || a.tabsBetweenSentences != e.tabs) d.push_back("tabs");
    return d;
}

// Returns true when no block with known figures differs from them. The map is sorted, so the rows
// come out by rising block number.
bool printInventory(std::ostream& out, const std::map<int, BlockShape>& blocks) {
    bool allOk = true;
    char line[256];
    std::snprintf(line, sizeof line, "%-6s %13s %9s %7s %9s %5s %9s %7s %7s %7s %6s\n", "Block", "Bytes", "Rows",
                  "Longest", "Example", "Open", "~ ordin.", "Odd-~", "Ex.~", ">76 o/e", "TABs");
    out << line;
    BlockShape total;
    for (const auto& [number, a] : blocks) {
        // A lesson added since has no figures of the course to meet.
        const ExpectedBlock* known = expectedBlock(number);
        // Filled from the block itself, so that the code below always has a row to read; since
        // diff stays empty for such a block, nothing is marked.
        const ExpectedBlock own{number, a.bytes, a.rows, a.longest, a.exampleLines, a.opening, a.ordinaryTildes,
                                a.oddTildeLines, a.exampleTildeLines, a.longOrdinary, a.longExample, 0, a.tabs};
        const ExpectedBlock* e = known ? known : &own;
        auto diff = known ? differences(*e, a) : std::vector<std::string>();
        auto has = [&](const char* k) {
            for (const auto& x : diff)
                if (x == k) return true;
            return false;
        };
        // A figure that is off shows the expected one too: 101 rows instead of 100 print as
        // "101*(100)". The width is a minimum, so a long entry pushes the row to the right and is
        // not cut.
        auto cell = [&](const char* key, int actual, int expected, int width) {
            char buf[64];
            if (has(key)) std::snprintf(buf, sizeof buf, "%d*(%d)", actual, expected);
            else std::snprintf(buf, sizeof buf, "%d", actual);
            char padded[80];
            std::snprintf(padded, sizeof padded, " %*s", width, buf);
            return std::string(padded);
        };
        // Three digits and three blanks fill the six characters of the "Block" heading; cell()
        // adds the blank between columns itself.
        std::string row = std::to_string(number) + "   ";
        row += cell("bytes", a.bytes, e->bytes, 13);
        row += cell("rows", a.rows, e->rows, 9);
        row += cell("longest", a.longest, e->longest, 7);
        row += cell("example", a.exampleLines, e->exampleLines, 9);
        {
            char buf[32];
            if (has("opening")) std::snprintf(buf, sizeof buf, " %2c*(%c)", a.opening, e->opening);
            else std::snprintf(buf, sizeof buf, " %5c", a.opening);
            row += buf;
        }
        row += cell("tildes", a.ordinaryTildes, e->ordinaryTildes, 9);
        row += cell("odd", a.oddTildeLines, e->oddTildeLines, 7);
        row += cell("exampleTilde", a.exampleTildeLines, e->exampleTildeLines, 7);
        {
            char buf[48];
            // Only a star here, with no expected pair, because lines of either kind have no fixed
            // side to be shown on.
            std::snprintf(buf, sizeof buf, " %d/%d%s", a.longOrdinary, a.longExample, has("long") ? "*" : "");
            char padded[64];
            std::snprintf(padded, sizeof padded, "%8s", buf);
            row += padded;
        }
        // Can read "5*(5)": the number of TABs is right, but not all of them stand between
        // sentences.
        row += cell("tabs", a.tabs, e->tabs, 6);
        if (!known) row += "  (added; no course figures)";
        out << row << "\n";
        if (!diff.empty()) allOk = false;
        total.bytes += a.bytes;
        total.rows += a.rows;
        total.exampleLines += a.exampleLines;
        total.emptyRows += a.emptyRows;
    }
    // The totals include added blocks and are not checked; the course's sums in brackets are fixed
    // text for comparing by eye.
    out << "Totals: " << blocks.size() << " blocks, " << total.bytes << " bytes, " << total.rows << " rows, "
        << total.exampleLines << " example lines, " << total.emptyRows << " empty rows"
        << " (the full course: 47 blocks, 351769 bytes, 9854 rows, 3073 example lines, 2495 empty)\n";
    return allOk;
}

} // namespace lessongen
