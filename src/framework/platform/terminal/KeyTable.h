#pragma once
// The byte sequences a terminal sends for its keys, and the key each means:
// what terminfo names for the current terminal, then the common sequences its
// entry lacks. A trie, so that a key costs one step per byte to find.
#include "framework/platform/terminal/KeyDecoder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class KeyTable {
public:
    // Longer byte strings are no key any terminal sends; a parser waiting for
    // the rest of one must stay small.
    static constexpr std::size_t kMaxLength = 32;

    // Needs a current terminfo entry (setupterm).
    static KeyTable fromTerminfo();

    // Adds `bytes` as `key`; bytes that already name a key keep their first
    // meaning. Returns whether the entry was added.
    bool add(std::string_view bytes, DecodedKey key);

    struct Match {
        std::size_t length = 0;  // of the longest entry `bytes` starts with; 0 if none
        DecodedKey key;
        bool longer = false;     // all of `bytes` is a proper prefix of some longer entry
    };
    Match match(std::string_view bytes) const;
    std::optional<DecodedKey> find(std::string_view bytes) const;
    // Whether some entry begins with this byte.
    bool startsWith(unsigned char byte) const { return root_[byte] != 0; }
    std::size_t size() const { return size_; }

private:
    struct Node {
        std::vector<std::pair<unsigned char, std::uint32_t>> next;  // sorted by byte
        bool isKey = false;
        DecodedKey key;
    };
    std::uint32_t child(std::uint32_t node, unsigned char byte) const;

    std::vector<Node> nodes_ = std::vector<Node>(1);  // 0 is the root
    std::array<std::uint32_t, 256> root_{};           // the root's children by byte, 0 for none
    std::size_t size_ = 0;
};
