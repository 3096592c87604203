#include "framework/platform/terminal/ScreenWriter.h"

#include "framework/base/Cp437.h"
#include "framework/platform/terminal/GlyphMap.h"
#include "framework/platform/terminal/TerminalProtocol.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// Below this many blank cells, spaces are as short as an erase and a move.
constexpr int kEraseRun = 8;
// Cells written again instead of moving over them, at most.
constexpr int kGapCells = 4;

// The rows a move leaves behind, first and last.
std::pair<int, int> vacated(const ScrollMove& m) {
    if (m.by > 0) return {std::max(m.top, m.bottom - m.by + 1), m.bottom};
    return {m.top, std::min(m.bottom, m.top - m.by - 1)};
}

} // namespace

ScreenWriter::ScreenWriter(const TerminalCapabilities& caps, Options options)
    : caps_(caps), options_(options), pen_(caps), repeats_(!caps.repeatLast(1).empty()),
      keepsLimits_(options.wrapOff && !caps.anySizeFullRegion().empty()) {
    for (int b = 0; b < 256; ++b) glyphs_[static_cast<std::size_t>(b)] = makeGlyph(static_cast<std::uint8_t>(b));
    // Attributes that look the same share a key, so a change between them is no change.
    std::vector<CellStyle> distinct, distinctBlank;
    for (int a = 0; a < 256; ++a) {
        const CellStyle s = styleFor(static_cast<std::uint8_t>(a), options_.depth);
        styles_[static_cast<std::size_t>(a)] = s;
        auto it = std::find(distinct.begin(), distinct.end(), s);
        if (it == distinct.end()) it = distinct.insert(distinct.end(), s);
        styleKey_[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(it - distinct.begin());
        auto bt = std::find_if(distinctBlank.begin(), distinctBlank.end(),
                               [&](const CellStyle& o) { return Pen::sameBlank(o, s); });
        if (bt == distinctBlank.end()) bt = distinctBlank.insert(distinctBlank.end(), s);
        blankKey_[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(bt - distinctBlank.begin());
    }
}

ScreenWriter::GlyphOut ScreenWriter::makeGlyph(std::uint8_t ch) const {
    GlyphOut g;
    if (options_.unicode) {
        const char32_t u = cp437::toUnicode(ch);
        if (u == 0 || u == U' ' || u == 0xA0) {
            g.bytes = " ";
            g.blank = true;
            return g;
        }
        if (::wcwidth(static_cast<wchar_t>(u)) == 1 || u < 0x7F) {
            g.bytes = cp437::toUtf8(std::string(1, static_cast<char>(ch)));
            return g;
        }
    }
    const Glyph plain = glyphFor(ch, false);
    if (plain.kind == Glyph::Kind::LineDrawing && !options_.unicode) {
        const char shown = caps_.acs[static_cast<std::size_t>(plain.ch) & 0x7F];
        if (shown) {
            g.bytes = std::string(1, shown);
            g.lineDrawing = true;
            return g;
        }
    }
    const char c = asciiStandIn(ch);
    g.bytes = std::string(1, c);
    g.blank = c == ' ';
    return g;
}

const std::uint32_t* ScreenWriter::looksFor(std::uint8_t attr) {
    auto& table = looks_[attr];
    if (!table) {
        table = std::make_unique<std::array<std::uint32_t, 256>>();
        for (int ch = 0; ch < 256; ++ch)
            (*table)[static_cast<std::size_t>(ch)] = lookOf(TCell{static_cast<std::uint8_t>(ch), attr});
    }
    return table->data();
}

void ScreenWriter::invalidate() {
    full_ = true;
    pen_.forget();
    limitsUnknown_ = true;
}

void ScreenWriter::clearAll(const ScreenBuffer& screen, std::string& out) {
    if ((limitsUnknown_ || region_) && !caps_.csr.empty()) out += caps_.fullScrollRegion(termHeight_);
    if (margins_ && (limitsUnknown_ || marginsSet_)) out += protocol::kWholeMargins;
    region_.reset();
    marginsSet_.reset();
    limitsUnknown_ = false;
    pen_.reset(out);
    // The screen is cleared to the blank most of the frame shows, so that
    // those cells need no writing: a coloured one where the terminal erases
    // in the pen's background, else the plain one.
    std::array<int, 256> blanks{};
    for (int y = 0; y < termHeight_; ++y) {
        const TCell* row = screen.row(y);
        for (int x = 0; x < termWidth_; ++x) blanks[row[x].attr] += isBlank(row[x]);
    }
    int fill = -1;
    for (int a = 0; a < 256; ++a) {
        const CellStyle& style = styles_[static_cast<std::size_t>(a)];
        if (style.reverse || (style.colored && !caps_.bce) || blanks[static_cast<std::size_t>(a)] == 0) continue;
        if (fill < 0 || blanks[static_cast<std::size_t>(a)] > blanks[static_cast<std::size_t>(fill)]) fill = a;
    }
    std::uint32_t look = ScrollFinder::kUnknown;
    if (fill >= 0) {
        const TCell blank{' ', static_cast<std::uint8_t>(fill)};
        pen_.set(styles_[blank.attr], true, out);
        look = lookOf(blank);
    }
    out += caps_.clear;
    cx_ = cy_ = 0;
    shown_.assign(static_cast<std::size_t>(termWidth_) * static_cast<std::size_t>(termHeight_), look);
    full_ = false;
}

void ScreenWriter::makeKeys(const TCell* row, std::uint32_t* keys, int from, int to) {
    const std::uint32_t* looks = nullptr;
    std::uint8_t attr = 0;
    for (int x = from; x < to; ++x) {
        if (!looks || row[x].attr != attr) looks = looksFor(attr = row[x].attr);
        keys[x] = looks[row[x].ch];
    }
}

void ScreenWriter::frame(const ScreenBuffer& screen, TPoint cursor, bool cursorVisible, std::string& out,
                         const ScreenChanges& changes) {
    const int w = screen.width(), h = screen.height();
    if (w != termWidth_ || h != termHeight_) {
        termWidth_ = w;
        termHeight_ = h;
        full_ = true;
    }
    // Told what moved and what was painted again, the writer compares only
    // those rows and moves the blocks as told; else it finds out itself.
    const bool told = changes.known && !full_ && next_.size() == shown_.size() && last_.width() == w && last_.height() == h;
    if (full_) clearAll(screen, out);
    if (told) followChanges(screen, changes, out);
    else findChanges(screen, out);
    // From the cursor's row on, round to the rows above it: a change next to
    // where the last frame left the cursor (a counter, a typed character)
    // is reached with the shortest move.
    const int first = cy_ >= 0 && cy_ < h ? cy_ : 0;
    for (int i = 0; i < h; ++i) {
        const int y = (first + i) % h;
        if (!told || rowsTold_[static_cast<std::size_t>(y)]) writeRow(screen, y, w, out);
    }

    const bool show = cursorVisible && cursor.x >= 0 && cursor.y >= 0 && cursor.x < w && cursor.y < h;
    if (show) {
        moveTo(cursor.x, cursor.y, out);
        if (cursorShown_ != 1) out += caps_.cnorm;
        cursorShown_ = 1;
    } else if (cursorShown_ != 0) {
        out += caps_.civis;
        cursorShown_ = 0;
    }
    if (!told) {
        last_ = screen;
        return;
    }
    // Only the rows that may have changed are copied.
    for (int y = 0; y < h; ++y)
        if (rowsCopied_[static_cast<std::size_t>(y)])
            std::copy_n(screen.row(y), static_cast<std::size_t>(w), &last_.at(0, y));
}

void ScreenWriter::followChanges(const ScreenBuffer& screen, const ScreenChanges& changes, std::string& out) {
    const int w = termWidth_;
    rowsTold_.assign(static_cast<std::size_t>(termHeight_), 0);
    rowsCopied_.assign(static_cast<std::size_t>(termHeight_), 0);
    auto keysOf = [&](const TRect& r) {
        for (int y = r.a.y; y < r.b.y; ++y) {
            makeKeys(screen.row(y), &next_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)], r.a.x, r.b.x);
            rowsTold_[static_cast<std::size_t>(y)] = 1;
        }
    };
    auto moveOf = [](const ScreenChanges::Scroll& s) {
        return ScrollMove{s.area.a.y, s.area.b.y - 1, s.area.a.x, s.area.b.x - 1, s.lines};
    };
    // First the keys of the new frame: the last frame's, moved as the cells
    // were, then made again where cells were painted (the rows a move
    // brought in among them).
    for (int i = 0; i < changes.scrollCount; ++i) {
        const ScrollMove m = moveOf(changes.scrolls[i]);
        ScrollFinder::apply(next_, w, m);
        const auto [top, bottom] = vacated(m);
        keysOf(TRect(m.left, top, m.right + 1, bottom + 1));
        for (int y = m.top; y <= m.bottom; ++y) rowsCopied_[static_cast<std::size_t>(y)] = 1;
    }
    for (int i = 0; i < changes.areaCount; ++i) keysOf(changes.areas[i]);
    for (std::size_t y = 0; y < rowsTold_.size(); ++y) rowsCopied_[y] |= rowsTold_[y];
    // Then the terminal moves the blocks, in the same order: a block it
    // moved exactly is right where no area was painted; the rest of a row
    // it moved whole, or a block it could not move, is compared.
    for (int i = 0; i < changes.scrollCount; ++i) {
        ScrollMove m = moveOf(changes.scrolls[i]);
        const bool exact = margins_ || (m.left == 0 && m.right == w - 1);
        if (caps_.csr.empty() || !exact)
            for (int y = m.top; y <= m.bottom; ++y) rowsTold_[static_cast<std::size_t>(y)] = 1;
        if (caps_.csr.empty()) continue;
        if (!exact) {
            const ScrollMove block = m;
            m.left = 0;
            m.right = w - 1;
            if (!widenedPays(block, m)) continue;
        }
        lastMove_ = m;
        const auto fill = fillFor(m, screen, out);
        scroll(m, termHeight_, out);
        ScrollFinder::apply(shown_, w, m);
        if (fill) fillVacated(m, *fill);
    }
}

bool ScreenWriter::widenedPays(const ScrollMove& block, const ScrollMove& whole) const {
    // The block's cells the move brings right, against the cells beside it,
    // right now, that it would take away to be written again.
    const int w = termWidth_;
    const long gain = static_cast<long>(block.bottom - block.top + 1 - std::abs(block.by)) * (block.right - block.left + 1);
    long loss = 0;
    for (int y = whole.top; y <= whole.bottom; ++y) {
        const int from = y + whole.by;
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        const std::size_t src = static_cast<std::size_t>(from) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            if (x == block.left) x = block.right + 1;
            if (x >= w) break;
            const std::uint32_t want = next_[row + static_cast<std::size_t>(x)];
            const bool inside = from >= whole.top && from <= whole.bottom;
            loss += shown_[row + static_cast<std::size_t>(x)] == want && (!inside || shown_[src + static_cast<std::size_t>(x)] != want);
        }
    }
    return loss * 4 < gain;
}

void ScreenWriter::findChanges(const ScreenBuffer& screen, std::string& out) {
    const int w = termWidth_, h = termHeight_;
    // A row the same as in the last frame keeps its keys; one that a scroll
    // brought from another row of the last frame takes that row's keys.
    const bool reuse = next_.size() == shown_.size() && last_.width() == w && last_.height() == h;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * sizeof(TCell);
    const auto sameRow = [&](const TCell* row, int y) { return std::memcmp(row, last_.row(y), rowBytes) == 0; };
    if (reuse) lastKeys_.swap(next_);
    next_.resize(shown_.size());
    const int by = lastMove_ ? lastMove_->by : 0;
    for (int y = 0; y < h; ++y) {
        const TCell* row = screen.row(y);
        std::uint32_t* keys = &next_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w)];
        if (reuse) {
            int from = -1;
            for (const int src : {y, y + by, y + 1, y - 1})
                if (src >= 0 && src < h && sameRow(row, src)) {
                    from = src;
                    break;
                }
            if (from >= 0) {
                std::memcpy(keys, &lastKeys_[static_cast<std::size_t>(from) * static_cast<std::size_t>(w)],
                            static_cast<std::size_t>(w) * sizeof(std::uint32_t));
                continue;
            }
        }
        makeKeys(row, keys, 0, w);
    }
    if (caps_.csr.empty()) return;
    // A second move covers a second window scrolled in the same frame:
    // worth looking for only where rows beyond the first one changed.
    ScrollFinder::Band changed;
    auto move = repeatMove(w);
    if (!move) move = ScrollFinder::find(shown_, next_, w, h, margins_, &changed);
    else changed = {move->top, move->bottom};
    if (!move) return;
    lastMove_ = move;
    const auto fill = fillFor(*move, screen, out);
    scroll(*move, h, out);
    ScrollFinder::apply(shown_, w, *move);
    if (fill) fillVacated(*move, *fill);
    if (changed.top < move->top - 1 || changed.bottom > move->bottom + 1)
        if (const auto second = ScrollFinder::find(shown_, next_, w, h, margins_)) {
            scroll(*second, h, out);
            ScrollFinder::apply(shown_, w, *second);
        }
}

std::optional<ScrollMove> ScreenWriter::repeatMove(int w) const {
    // Key after key scrolls the same window: the last move's region, by the
    // same distance or a line either way, taken when it explains nearly
    // every change there.
    if (!lastMove_ || lastMove_->right >= w || lastMove_->bottom >= termHeight_) return std::nullopt;
    // Rows changed beyond the region (a window grown past it, another one
    // scrolled) ask for a search: the same region would leave them all to
    // be written, frame after frame.
    const auto rowSame = [&](int y) {
        const auto at = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * static_cast<std::size_t>(w));
        return std::equal(next_.begin() + at, next_.begin() + at + w, shown_.begin() + at);
    };
    for (int y = 0; y < lastMove_->top - 1; ++y)
        if (!rowSame(y)) return std::nullopt;
    for (int y = lastMove_->bottom + 2; y < termHeight_; ++y)
        if (!rowSame(y)) return std::nullopt;
    for (const int by : {lastMove_->by, -lastMove_->by, 1, -1}) {
        ScrollMove m = *lastMove_;
        m.by = by;
        if (std::abs(by) > m.bottom - m.top) continue;
        if (ScrollFinder::explains(shown_, next_, w, m)) return m;
    }
    return std::nullopt;
}


std::optional<std::uint32_t> ScreenWriter::fillFor(const ScrollMove& m, const ScreenBuffer& screen, std::string& out) {
    // A terminal that erases with the pen's background fills the rows a
    // scroll brings in with it: with the pen set to the blank the new frame
    // has there, those blanks need no writing.
    if (!caps_.bce) return std::nullopt;
    const auto [first, last] = vacated(m);
    for (int y = first; y <= last; ++y)
        for (int x = m.left; x <= m.right; ++x) {
            const TCell c = screen.at(x, y);
            if (!isBlank(c)) continue;
            const CellStyle& style = styles_[c.attr];
            if (style.reverse) return std::nullopt;
            pen_.set(style, true, out);
            return lookOf(c);
        }
    return std::nullopt;
}

void ScreenWriter::fillVacated(const ScrollMove& m, std::uint32_t look) {
    const auto [first, last] = vacated(m);
    for (int y = first; y <= last; ++y) {
        auto row = shown_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * static_cast<std::size_t>(termWidth_));
        std::fill(row + m.left, row + m.right + 1, look);
    }
}

void ScreenWriter::scroll(const ScrollMove& m, int height, std::string& out) {
    const bool partial = m.left != 0 || m.right != termWidth_ - 1;
    const std::optional<Span> columns = partial ? std::optional<Span>(Span{m.left, m.right}) : std::nullopt;
    // Setting either homes the cursor.
    if (marginsSet_ != columns) {
        out += columns ? protocol::setMargins(m.left, m.right) : std::string(protocol::kWholeMargins);
        marginsSet_ = columns;
        cx_ = cy_ = -1;
    }
    const bool whole = m.top == 0 && m.bottom == height - 1;
    const std::optional<Span> rows = whole ? std::nullopt : std::optional<Span>(Span{m.top, m.bottom});
    if (region_ != rows) {
        out += whole ? caps_.fullScrollRegion(height) : caps_.scrollRegion(m.top, m.bottom);
        region_ = rows;
        cx_ = cy_ = -1;
    }
    const std::string pan = m.by > 0 ? caps_.panUp(m.by) : caps_.panDown(-m.by);
    if (!pan.empty()) out += pan;  // the cursor stays where it was
    else if (m.by > 0) {
        moveTo(m.left, m.bottom, out);
        out += caps_.scrollUp(m.by);
    } else {
        moveTo(m.left, m.top, out);
        out += caps_.scrollDown(-m.by);
    }
    if (keepsLimits_) return;
    if (region_) {
        out += caps_.fullScrollRegion(height);
        region_.reset();
        cx_ = cy_ = -1;
    }
    if (marginsSet_) {
        out += protocol::kWholeMargins;
        marginsSet_.reset();
        cx_ = cy_ = -1;
    }
}

int ScreenWriter::rewriteCost(TCell c) const {
    const bool blank = isBlank(c);
    if (!pen_.matches(styles_[c.attr], blank)) return -1;
    const GlyphOut& g = glyphs_[c.ch];
    if (!blank && usesLineDrawing() && !pen_.lineDrawingIs(g.lineDrawing)) return -1;
    return blank ? 1 : static_cast<int>(g.bytes.size());
}

void ScreenWriter::writeRow(const ScreenBuffer& screen, int y, int w, std::string& out) {
    const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    const TCell* row = screen.row(y);
    if (std::equal(next_.begin() + static_cast<std::ptrdiff_t>(base),
                   next_.begin() + static_cast<std::ptrdiff_t>(base) + w,
                   shown_.begin() + static_cast<std::ptrdiff_t>(base)))
        return;  // keys equal: nothing unknown, nothing changed
    const bool lastCellWraps = !options_.wrapOff && caps_.autoWrap && !caps_.lateWrap && y == termHeight_ - 1;
    int x = 0;
    while (x < w) {
        if (shown_[base + static_cast<std::size_t>(x)] == next_[base + static_cast<std::size_t>(x)]) {
            ++x;
            continue;
        }
        if (lastCellWraps && x == w - 1) break;  // writing it would scroll the screen
        const TCell c = row[x];
        const CellStyle& style = styles_[c.attr];
        const bool canRepeat = repeats_ && (!usesLineDrawing() || !glyphs_[c.ch].lineDrawing) &&
                               (caps_.repeatsWide || glyphs_[c.ch].bytes.size() == 1);
        if (isBlank(c) && caps_.bce && !style.reverse && !marginsSet_) {
            int n = 1;
            while (x + n < w && isBlank(row[x + n]) && blankKey_[row[x + n].attr] == blankKey_[c.attr]) ++n;
            const bool toEnd = x + n == w && !caps_.el.empty() && n > static_cast<int>(caps_.el.size());
            // An erase leaves the cursor where it was: it pays only with the move past it.
            // Where the terminal repeats a character, a blank and a repeat beat an erase and a move.
            const bool erase = !toEnd && !canRepeat && !caps_.ech.empty() && n >= kEraseRun &&
                               static_cast<int>(caps_.eraseChars(n).size() + caps_.forward(n).size()) < n;
            if (toEnd || erase) {
                moveTo(x, y, out);
                pen_.set(style, true, out);
                out += toEnd ? caps_.el : caps_.eraseChars(n);
                for (int i = 0; i < n; ++i) shown_[base + static_cast<std::size_t>(x + i)] = next_[base + static_cast<std::size_t>(x + i)];
                x += n;
                continue;
            }
        }
        // Over a short stretch that is right already, writing it again is
        // shorter than moving.
        if (cy_ == y && cx_ >= 0 && cx_ < x && x - cx_ <= kGapCells) {
            int cost = 0;
            for (int g = cx_; g < x && cost >= 0; ++g) {
                const int c1 = rewriteCost(row[g]);
                cost = c1 < 0 ? -1 : cost + c1;
            }
            if (cost >= 0 && cost <= static_cast<int>(caps_.forward(x - cx_).size()))
                for (int g = cx_; g < x; ++g) put(row[g], out);
        }
        moveTo(x, y, out);
        put(c, out);
        shown_[base + static_cast<std::size_t>(x)] = next_[base + static_cast<std::size_t>(x)];
        ++x;
        if (canRepeat) x += repeatRun(x, y, lastCellWraps ? w - 1 : w, out);
    }
}

int ScreenWriter::repeatRun(int x, int y, int end, std::string& out) {
    // Cells after the one just written that look the same, up to the last
    // one that needs writing; the repeat must follow that cell at once.
    const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(termWidth_);
    const std::uint32_t look = next_[base + static_cast<std::size_t>(x) - 1];
    // Printing may stop at a right margin it reaches (inside them it does;
    // from left of them, terminals differ).
    if (marginsSet_ && x - 1 <= marginsSet_->second) end = std::min(end, marginsSet_->second + 1);
    int n = 0, needed = 0;
    while (x + n < end && next_[base + static_cast<std::size_t>(x + n)] == look) {
        ++n;
        if (shown_[base + static_cast<std::size_t>(x + n - 1)] != look) needed = n;
    }
    if (needed < 2) return 0;
    const std::string repeat = caps_.repeatLast(needed);
    if (repeat.size() >= static_cast<std::size_t>(needed) * lastGlyphBytes_) return 0;
    out += repeat;
    for (int i = 0; i < needed; ++i) shown_[base + static_cast<std::size_t>(x + i)] = look;
    advance(needed);
    return needed;
}

void ScreenWriter::put(TCell c, std::string& out) {
    const GlyphOut& g = glyphs_[c.ch];
    const bool blank = isBlank(c);
    pen_.set(styles_[c.attr], blank, out);
    if (blank) {
        out += ' ';
        lastGlyphBytes_ = 1;
    } else {
        if (usesLineDrawing()) pen_.lineDrawing(g.lineDrawing, out);
        out += g.bytes;
        lastGlyphBytes_ = g.bytes.size();
    }
    advance(1);
}

void ScreenWriter::advance(int cells) {
    const bool held = marginsSet_ && cx_ <= marginsSet_->second;
    cx_ += cells;
    if (held && cx_ > marginsSet_->second) {
        // Held at the right margin: where it is next is not ours to assume.
        cx_ = cy_ = -1;
        return;
    }
    if (cx_ < termWidth_) return;
    // At the last column the cursor stays there with autowrap off, else it
    // stays or waits to wrap, by terminal.
    if (options_.wrapOff) cx_ = termWidth_ - 1;
    else cx_ = cy_ = -1;
}

void ScreenWriter::moveTo(int x, int y, std::string& out) {
    if (cx_ == x && cy_ == y) return;
    std::string best = caps_.moveTo(y, x);
    auto consider = [&](std::string s) {
        if (!s.empty() && s.size() < best.size()) best = std::move(s);
    };
    if (cx_ >= 0 && cy_ >= 0) {
        // With margins set a carriage return goes to the left one, and moves
        // along the row stop at them: only within them are relative moves
        // what they seem. A row down stops at the region's bottom.
        const bool alongRow = !marginsSet_ || (insideMargins(cx_) && insideMargins(x));
        const bool carriage = !marginsSet_;
        const bool rowDown = !region_ || cy_ != region_->second;
        if (cy_ == y) {
            if (x == 0 && carriage) consider("\r");
            else if (x > cx_ && alongRow) consider(caps_.forward(x - cx_));
            else if (x < cx_ && cx_ - x <= 3 && alongRow && caps_.cub1 == "\b") consider(std::string(static_cast<std::size_t>(cx_ - x), '\b'));
            consider(caps_.column(x));
        } else if (cx_ == x) {
            consider(caps_.row(y));
        }
        if (const std::string down = caps_.down(); y == cy_ + 1 && !down.empty() && rowDown) {
            if (x == cx_) consider(down);
            else if (x == 0 && carriage) {
                consider("\r" + down);
                consider(caps_.cnl);
            }
            else {
                if (const std::string col = caps_.column(x); !col.empty()) consider(down + col);
                if (x > cx_ && alongRow) consider(down + caps_.forward(x - cx_));
            }
        }
    }
    out += best;
    cx_ = x;
    cy_ = y;
}
