#pragma once
// The shape every lesson block must have, and the comparison that prints it.
#include "BlockShape.h"

#include <map>
#include <ostream>
#include <vector>

namespace lessongen {

struct ExpectedBlock {
    int number;
    int bytes, rows, longest, exampleLines;
    char opening;
    int ordinaryTildes, oddTildeLines, exampleTildeLines;
    int longOrdinary = 0, longExample = 0, longAny = 0;  // lines over 76 characters
    int tabs = 0;
};

const std::vector<ExpectedBlock>& expectedBlocks();
const ExpectedBlock* expectedBlock(int number);

// Names of the figures of `actual` that fall outside what `expected` allows.
std::vector<std::string> differences(const ExpectedBlock& expected, const BlockShape& actual);

// Prints the table for the given blocks, a '*' after each figure out of
// bounds and the expected figure beside it; returns whether all passed.
bool printInventory(std::ostream& out, const std::map<int, BlockShape>& blocks);

} // namespace lessongen
