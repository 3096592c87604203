// Build-time tool for the course's built-in texts.
//   lessongen generate <data dir> <out.cpp>   lesson blocks, help pages, credits
//   lessongen check <NNN.txt>...               shape of lesson sources against the course
//   lessongen plain <NNN.txt>                  a lesson as a reader sees it, in UTF-8
//   lessongen programs <NNN.txt> <out dir>     its complete programs and units, as .pas files
//   lessongen manpage <es|en> <page.scd> <keys.tsv> <out.scd>   the man page with its key list
#include "Inventory.h"
#include "KeyList.h"
#include "ManPage.h"
#include "ProgramListing.h"
#include "LessonSource.h"

#include "framework/Cp437.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace lessongen;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int lessonNumber(const fs::path& p) {
    auto stem = p.stem().string();
    if (stem.size() != 3 || !std::all_of(stem.begin(), stem.end(), ::isdigit)) return -1;
    return std::stoi(stem);
}

// A C++ string literal for arbitrary bytes; octal escapes never swallow a
// following digit since they stop at three.
std::string literal(std::string_view bytes) {
    std::string out = "\"";
    int col = 0;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
        if (++col >= 100 && c == '\n') {
            out += "\"\n    \"";
            col = 0;
        }
    }
    return out + "\"";
}

bool buildLessons(const fs::path& dir, std::map<int, std::string>& blocks) {
    bool ok = true;
    if (!fs::exists(dir)) return true;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".txt") continue;
        int n = lessonNumber(entry.path());
        if (n < 0 || !expectedBlock(n)) {
            std::cerr << entry.path().string() << ": not a lesson of the course\n";
            ok = false;
            continue;
        }
        auto r = buildBlock(entry.path().string(), readFile(entry.path()));
        for (const auto& e : r.errors) std::cerr << e.describe() << "\n";
        if (!r.errors.empty()) ok = false;
        else blocks[n] = std::move(r.block);
    }
    return ok;
}

// One line per entry, any code page 437 character, at most 54 of them, no "%".
bool buildLines(const fs::path& file, std::vector<std::string>& lines) {
    std::string src = readFile(file);
    bool ok = true;
    std::istringstream in(src);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        try {
            std::string cp = cp437::fromUtf8(line);
            if (cp.size() > 54) {
                std::cerr << file.string() << ":" << n << ": line longer than 54 characters\n";
                ok = false;
            }
            if (cp.find('%') != std::string::npos || cp.find('\r') != std::string::npos) {
                std::cerr << file.string() << ":" << n << ": '%' or CR in a fixed text\n";
                ok = false;
            }
            lines.push_back(cp);
        } catch (const std::exception& ex) {
            std::cerr << file.string() << ":" << n << ": " << ex.what() << "\n";
            ok = false;
        }
    }
    return ok;
}

int generate(const fs::path& dataDir, const fs::path& outFile) {
    std::map<int, std::string> blocks;
    bool ok = buildLessons(dataDir / "lessons", blocks);
    std::ostringstream out;
    out << "// Generated from data/ by lessongen; edit the texts there.\n"
           "#include \"lessons/LessonTexts.h\"\n#include \"info/HelpTexts.h\"\n#include \"info/CreditTexts.h\"\n\n";
    for (const auto& e : expectedBlocks()) {
        auto it = blocks.find(e.number);
        if (it == blocks.end()) {
            std::cerr << "warning: lesson " << e.number << " has no source yet\n";
            out << "const char LessonText" << e.number << "[] = " << literal("\r\n\r\n\xF0") << ";\n";
        } else {
            out << "const char LessonText" << e.number << "[] =\n    " << literal(it->second) << ";\n";
        }
    }
    fs::path helpDir = dataDir / "help";
    if (fs::exists(helpDir)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(helpDir))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::vector<std::string> lines;
            if (!buildLines(f, lines)) ok = false;
            out << "\nconst std::array<std::string_view, " << lines.size() << "> " << f.stem().string() << " = {\n";
            for (const auto& l : lines) out << "    std::string_view(" << literal(l) << ", " << l.size() << "),\n";
            out << "};\n";
        }
    }
    fs::path credits = dataDir / "credits.txt";
    if (fs::exists(credits)) {
        std::istringstream in(readFile(credits));
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            ++n;
            auto space = line.find(' ');
            unsigned key = static_cast<unsigned>(std::stoul(line.substr(0, space), nullptr, 16));
            std::string plain = cp437::fromUtf8(space == std::string::npos ? "" : line.substr(space + 1));
            std::string stored(1, static_cast<char>(plain.size()));
            for (char c : plain) stored += static_cast<char>(static_cast<unsigned char>(c) ^ key);
            out << "\nconst unsigned char Credit" << n << "Key = 0x" << std::hex << key << std::dec << ";\n";
            out << "const char Credit" << n << "Stored[] = " << literal(stored) << ";\n";
        }
    }
    if (!ok) return 1;
    std::ofstream(outFile, std::ios::binary) << out.str();
    return 0;
}

int check(int argc, char** argv) {
    std::map<int, BlockShape> shapes;
    bool ok = true;
    for (int i = 0; i < argc; ++i) {
        fs::path p = argv[i];
        int n = lessonNumber(p);
        auto r = buildBlock(p.string(), readFile(p));
        for (const auto& e : r.errors) std::cerr << e.describe() << "\n";
        if (!r.errors.empty()) { ok = false; continue; }
        shapes[n] = measure(r.block);
    }
    if (!printInventory(std::cout, shapes)) ok = false;
    return ok ? 0 : 1;
}

int plain(const fs::path& p) {
    auto r = buildBlock(p.string(), readFile(p));
    for (const auto& e : r.errors) std::cerr << e.describe() << "\n";
    if (!r.errors.empty()) return 1;
    for (auto line : blockLines(r.block)) {
        std::string shown = "  ";
        if (line.compare(0, 3, ".ej") == 0) shown += line.substr(3);
        else
            for (char c : line)
                if (c != '~') shown += c;
        std::cout << cp437::toUtf8(shown) << "\n";
    }
    return 0;
}

// Writes each listing as <lesson>_<k>_<name>.pas (units as <name>.pas, so that
// the compiler finds them) and prints one line per listing: "compile <file>"
// or "exempt <file>: <reason>".
int programs(const fs::path& p, const fs::path& outDir) {
    auto r = buildBlock(p.string(), readFile(p));
    for (const auto& e : r.errors) std::cerr << e.describe() << "\n";
    if (!r.errors.empty()) return 1;
    auto scan = findListings(r.block);
    fs::create_directories(outDir);
    int k = 0;
    for (const auto& l : scan.listings) {
        std::string file = l.isUnit ? l.name + ".pas" : p.stem().string() + "_" + std::to_string(++k) + "_" + l.name + ".pas";
        std::ofstream(outDir / file, std::ios::binary) << l.text;
        if (l.exemptReason.empty()) std::cout << (l.isUnit ? "unit " : "compile ") << file << "\n";
        else std::cout << "exempt " << file << ": " << l.exemptReason << "\n";
    }
    for (const auto& prob : scan.problems) std::cout << "broken " << p.string() << ": " << prob << "\n";
    return scan.problems.empty() ? 0 : 1;
}

int manpage(const std::string& language, const fs::path& page, const fs::path& keysFile, const fs::path& outFile) {
    if (language != "es" && language != "en") throw std::runtime_error("the language is es or en");
    KeyList keys = readKeyList(keysFile.string(), readFile(keysFile));
    for (const auto& e : keys.errors) std::cerr << e << "\n";
    if (!keys.errors.empty()) return 1;
    const auto lang = language == "es" ? ManLanguage::Spanish : ManLanguage::English;
    std::ofstream(outFile, std::ios::binary) << fillManPage(readFile(page), keys, lang);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        std::string cmd = argc > 1 ? argv[1] : "";
        if (cmd == "generate" && argc == 4) return generate(argv[2], argv[3]);
        if (cmd == "check" && argc >= 3) return check(argc - 2, argv + 2);
        if (cmd == "plain" && argc == 3) return plain(argv[2]);
        if (cmd == "programs" && argc == 4) return programs(argv[2], argv[3]);
        if (cmd == "manpage" && argc == 6) return manpage(argv[2], argv[3], argv[4], argv[5]);
    } catch (const std::exception& ex) {
        std::cerr << "lessongen: " << ex.what() << "\n";
        return 1;
    }
    std::cerr << "usage: lessongen generate <data dir> <out.cpp> | check <NNN.txt>... | plain <NNN.txt> | programs <NNN.txt> <dir>"
                 " | manpage <es|en> <page.scd> <keys.tsv> <out.scd>\n";
    return 2;
}
