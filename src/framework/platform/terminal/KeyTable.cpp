/*
 * Builds and searches a trie of key sequences kept in one vector, whose nodes refer to each other
 * by index. Terminfo's sequences go in first, then the extra ones. Adding and looking up both walk
 * it through child, where 0 can mean "no such edge" because the root is nobody's child. A match
 * gives the longest key at the front of the input and whether more bytes could extend it; find
 * accepts only a complete sequence.
 */
#include "framework/platform/terminal/KeyTable.h"

#include "framework/platform/terminal/Terminfo.h"

#include <algorithm>

KeyTable KeyTable::fromTerminfo() {
    KeyTable table;
    for (const KeyCapability& cap : KeyDecoder::capabilities()) {
        const std::string bytes = terminfo::string(cap.name.c_str());
        if (!bytes.empty()) table.add(bytes, cap.key);
    }
    // What terminfo gave to a key stays that key.
    for (const ExtraSequence& extra : KeyDecoder::extraSequences()) table.add(extra.bytes, extra.key);
    return table;
}

std::uint32_t KeyTable::child(std::uint32_t node, unsigned char byte) const {
    if (node == 0) return root_[byte];
    const auto& next = nodes_[node].next;
    auto it = std::lower_bound(next.begin(), next.end(), byte,
                               [](const auto& edge, unsigned char b) { return edge.first < b; });
    return it != next.end() && it->first == byte ? it->second : 0;
}

bool KeyTable::add(std::string_view bytes, DecodedKey key) {
    // Refused before the walk begins, so that no nodes are left behind for a sequence that names
    // no key.
    if (bytes.empty() || bytes.size() > kMaxLength || key.code == kbNoKey) return false;
    std::uint32_t node = 0;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        std::uint32_t next = child(node, byte);
        if (next == 0) {
            next = static_cast<std::uint32_t>(nodes_.size());
            nodes_.emplace_back();
            // Taken only after emplace_back, which may reallocate nodes_ and would leave an
            // earlier reference dangling.
            auto& edges = nodes_[node].next;
            auto at = std::lower_bound(edges.begin(), edges.end(), byte,
                                       [](const auto& edge, unsigned char b) { return edge.first < b; });
            edges.insert(at, {byte, next});
            if (node == 0) root_[byte] = next;
        }
        node = next;
    }
    Node& n = nodes_[node];
    if (n.isKey) return false;
    n.isKey = true;
    n.key = key;
    ++size_;
    return true;
}

KeyTable::Match KeyTable::match(std::string_view bytes) const {
    Match m;
    std::uint32_t node = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        node = child(node, static_cast<unsigned char>(bytes[i]));
        if (node == 0) return m;
        if (nodes_[node].isKey) {
            m.length = i + 1;
            m.key = nodes_[node].key;
        }
    }
    // Reached only when the input did not leave the trie. With entries "\E" and "\E[A", the input
    // "\E" gives length 1 and longer true: a key already, but perhaps the start of another.
    m.longer = !nodes_[node].next.empty();
    return m;
}

std::optional<DecodedKey> KeyTable::find(std::string_view bytes) const {
    Match m = match(bytes);
    if (m.length != bytes.size() || bytes.empty()) return std::nullopt;
    return m.key;
}
