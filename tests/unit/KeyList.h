#pragma once
// The key column of each key line of the program's key list (UTF-8).
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> listedKeys() {
    std::ifstream in(std::string(TIVEL_SOURCE_DIR) + "/data/help/keys.tsv");
    std::vector<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("== ", 0) == 0) continue;
        keys.push_back(line.substr(0, line.find('\t')));
    }
    return keys;
}
