// The components' tables against the key list and against each other.
#include "CourseHarness.h"
#include "KeyList.h"

#include "course/Component.h"
#include "framework/base/Cp437.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

// A key as the list writes it: "+" between the parts, in lower case, so
// that "Alt-Z" and "ESC" match "Alt+Z" and "Esc".
std::string plain(std::string key) {
    std::replace(key.begin(), key.end(), '-', '+');
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

} // namespace

TEST(Components, EveryKeyOfATableIsInTheKeyList) {
    std::vector<std::string> listed = listedKeys();
    for (std::string& k : listed) k = plain(k);
    ASSERT_FALSE(listed.empty());
    Course c;
    int seen = 0;
    for (const auto& part : c.app.Components())
        for (const ComponentCommand& row : part->commands()) {
            if (row.keyText.empty()) continue;
            ++seen;
            const std::string key = plain(cp437::toUtf8(row.keyText));
            const bool found = std::any_of(listed.begin(), listed.end(),
                                           [&](const std::string& k) { return k.find(key) != std::string::npos; });
            EXPECT_TRUE(found) << key << " (command " << row.command << ") is not in data/help/keys.tsv";
        }
    EXPECT_GT(seen, 10);
}

// A key two components bind to different commands would only ever reach
// one of them.
TEST(Components, NoKeyIsBoundToTwoCommands) {
    Course c;
    std::map<TKeyCode, std::uint16_t> bound;
    for (const auto& part : c.app.Components())
        for (const ComponentCommand& row : part->commands()) {
            if (row.key == kbNoKey) continue;
            auto [at, fresh] = bound.try_emplace(row.key, row.command);
            EXPECT_TRUE(fresh || at->second == row.command)
                << "key " << row.key << " runs both " << at->second << " and " << row.command;
        }
}
