#include "platform/dos/patterns.h"

#include <cstring>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/utility/strings.h"

namespace dos {

namespace {

// Names are UTF-8; a byte that is not part of a valid sequence stands for
// itself as U+DC80..U+DCFF, so every name can be matched and nothing is lost.
std::u32string DecodeUtf8(std::string_view in) {
    std::u32string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        auto b = static_cast<unsigned char>(in[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= in.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(in[i + k]);
            if ((c & 0xC0) != 0x80)
                ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out += static_cast<char32_t>(0xDC00 + b);
            ++i;
            continue;
        }
        out += cp;
        i += len;
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& in) {
    std::string out;
    for (char32_t c : in) {
        if (c >= 0xDC80 && c <= 0xDCFF) {
            out += static_cast<char>(c - 0xDC00);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Upper case for ASCII and Latin-1 letters, as everywhere in the system.
char32_t FoldUpper(char32_t c) { return c <= 0xFF ? static_cast<char32_t>(utility::ToUpper(c)) : c; }

// The token buffer holds a marker, a flags byte and the checked pattern
// text (folded to upper case for the no-case form). Matching rebuilds the
// small tree from it; that costs far less than the directory read around it.
constexpr char kMarker = '\x1b';
constexpr char kFlagBase = 0x40;  // keeps the flags byte from ever being a NUL
constexpr char kFlagNoCase = 1;
constexpr char kFlagWild = 2;
constexpr int kMaxNesting = 200;

struct PNode {
    enum Kind { Char, Any, Set, Empty, Seq, Alt, Star, Not } kind = Empty;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;
    std::vector<int> kids;
};

class Parser {
public:
    Parser(const std::u32string& text, bool noCase) : s_(text), noCase_(noCase) {}

    // Root node index, or -1 when the pattern is malformed.
    int parse() {
        int root = alt(0);
        if (failed_ || pos_ != s_.size())
            return -1;
        return root;
    }
    bool wild() const { return wild_; }
    std::vector<PNode>& nodes() { return nodes_; }

private:
    const std::u32string& s_;
    bool noCase_;
    size_t pos_ = 0;
    bool failed_ = false;
    bool wild_ = false;
    std::vector<PNode> nodes_;

    int add(PNode n) {
        nodes_.push_back(std::move(n));
        return static_cast<int>(nodes_.size() - 1);
    }
    char32_t fold(char32_t c) const { return noCase_ ? FoldUpper(c) : c; }
    bool atEnd() const { return pos_ >= s_.size(); }
    int fail() {
        failed_ = true;
        return -1;
    }

    int alt(int depth) {
        if (depth > kMaxNesting)
            return fail();
        PNode a;
        a.kind = PNode::Alt;
        a.kids.push_back(seq(depth));
        while (!failed_ && !atEnd() && s_[pos_] == U'|') {
            wild_ = true;
            ++pos_;
            a.kids.push_back(seq(depth));
        }
        if (failed_)
            return -1;
        if (a.kids.size() == 1)
            return a.kids[0];
        return add(std::move(a));
    }

    int seq(int depth) {
        PNode q;
        q.kind = PNode::Seq;
        while (!failed_ && !atEnd() && s_[pos_] != U'|' && s_[pos_] != U')')
            q.kids.push_back(item(depth));
        if (failed_)
            return -1;
        // A ')' with no '(' open ends the top level early; parse() refuses it.
        return add(std::move(q));
    }

    int item(int depth) {
        if (depth > kMaxNesting || atEnd())
            return fail();
        char32_t c = s_[pos_++];
        PNode n;
        switch (c) {
        case U'?':
            wild_ = true;
            n.kind = PNode::Any;
            return add(std::move(n));
        case U'%':
            wild_ = true;
            n.kind = PNode::Empty;
            return add(std::move(n));
        case U'#':
        case U'~': {
            wild_ = true;
            if (atEnd() || s_[pos_] == U'|' || s_[pos_] == U')')
                return fail();
            n.kind = c == U'#' ? PNode::Star : PNode::Not;
            int kid = item(depth + 1);
            if (kid < 0)
                return -1;
            n.kids.push_back(kid);
            return add(std::move(n));
        }
        case U'(': {
            wild_ = true;
            int inner = alt(depth + 1);
            if (inner < 0)
                return -1;
            if (atEnd() || s_[pos_] != U')')
                return fail();
            ++pos_;
            return inner;
        }
        case U'[':
            wild_ = true;
            return set();
        case U'\'':
            if (atEnd())
                return fail();
            c = s_[pos_++];
            [[fallthrough]];
        default:
            n.kind = PNode::Char;
            n.ch = fold(c);
            return add(std::move(n));
        }
    }

    // After '[': members up to ']'; a leading '~' negates.
    int set() {
        PNode n;
        n.kind = PNode::Set;
        if (!atEnd() && s_[pos_] == U'~') {
            n.negated = true;
            ++pos_;
        }
        while (!atEnd() && s_[pos_] != U']') {
            char32_t lo = member();
            if (failed_)
                return -1;
            char32_t hi = lo;
            if (pos_ + 1 < s_.size() && s_[pos_] == U'-' && s_[pos_ + 1] != U']') {
                ++pos_;
                hi = member();
                if (failed_)
                    return -1;
                if (hi < lo)
                    return fail();
            }
            n.ranges.emplace_back(fold(lo), fold(hi));
        }
        if (atEnd() || n.ranges.empty())
            return fail();
        ++pos_;  // ']'
        return add(std::move(n));
    }

    char32_t member() {
        char32_t c = s_[pos_++];
        if (c == U'\'') {
            if (atEnd()) {
                failed_ = true;
                return 0;
            }
            c = s_[pos_++];
        }
        return c;
    }
};

// A set of end positions 0..n of the subject.
class Ends {
public:
    Ends() = default;
    // Names up to 63 characters, nearly all of them, need no allocation.
    explicit Ends(size_t n) : count_((n + 64) / 64) {
        if (count_ > 1)
            big_.assign(count_, 0);
    }
    void set(size_t i) { word(i / 64) |= uint64_t{1} << (i % 64); }
    bool test(size_t i) const { return (word(i / 64) >> (i % 64)) & 1; }
    void orWith(const Ends& o) {
        for (size_t i = 0; i < count_; ++i)
            word(i) |= o.word(i);
    }
    bool empty() const {
        for (size_t i = 0; i < count_; ++i)
            if (word(i))
                return false;
        return true;
    }

private:
    size_t count_ = 0;
    uint64_t small_ = 0;
    std::vector<uint64_t> big_;
    uint64_t& word(size_t i) { return count_ > 1 ? big_[i] : small_; }
    uint64_t word(size_t i) const { return count_ > 1 ? big_[i] : small_; }
};

// Computes, for each node and start position, every position where a match
// of that node can end. Memoised, so no pattern takes exponential time.
class Matcher {
public:
    Matcher(const std::vector<PNode>& nodes, const std::u32string& subject)
        : nodes_(nodes), s_(subject), n_(subject.size()),
          memo_(nodes.size() * (n_ + 1)), done_(nodes.size() * (n_ + 1), 0) {}

    bool matches(int root) { return ends(root, 0).test(n_); }

private:
    const std::vector<PNode>& nodes_;
    const std::u32string& s_;
    size_t n_;
    std::vector<Ends> memo_;
    std::vector<char> done_;

    const Ends& ends(int id, size_t start) {
        size_t key = static_cast<size_t>(id) * (n_ + 1) + start;
        if (!done_[key]) {
            memo_[key] = compute(nodes_[id], start);
            done_[key] = 1;
        }
        return memo_[key];
    }

    bool inSet(const PNode& p, char32_t c) const {
        bool in = false;
        for (auto [lo, hi] : p.ranges)
            if (c >= lo && c <= hi)
                in = true;
        return in != p.negated;
    }

    Ends compute(const PNode& p, size_t start) {
        Ends r(n_);
        switch (p.kind) {
        case PNode::Char:
            if (start < n_ && s_[start] == p.ch)
                r.set(start + 1);
            break;
        case PNode::Any:
            if (start < n_)
                r.set(start + 1);
            break;
        case PNode::Set:
            if (start < n_ && inSet(p, s_[start]))
                r.set(start + 1);
            break;
        case PNode::Empty:
            r.set(start);
            break;
        case PNode::Alt:
            for (int k : p.kids)
                r.orWith(ends(k, start));
            break;
        case PNode::Seq:
            r = sequence(p, start);
            break;
        case PNode::Star:
            r = closure(p.kids[0], start);
            break;
        case PNode::Not: {
            Ends inner = ends(p.kids[0], start);
            for (size_t e = start; e <= n_; ++e)
                if (!inner.test(e))
                    r.set(e);
            break;
        }
        }
        return r;
    }

    Ends sequence(const PNode& p, size_t start) {
        Ends cur(n_);
        cur.set(start);
        for (int k : p.kids) {
            Ends next(n_);
            for (size_t q = start; q <= n_; ++q)
                if (cur.test(q))
                    next.orWith(ends(k, q));
            cur = next;
            if (cur.empty())
                break;
        }
        return cur;
    }

    Ends closure(int kid, size_t start) {
        Ends r(n_);
        r.set(start);
        std::vector<size_t> work{start};
        while (!work.empty()) {
            size_t q = work.back();
            work.pop_back();
            const Ends& step = ends(kid, q);
            for (size_t e = q; e <= n_; ++e)
                if (step.test(e) && !r.test(e)) {
                    r.set(e);
                    work.push_back(e);
                }
        }
        return r;
    }
};

LONG parse(CONST_STRPTR source, STRPTR dest, LONG destLength, bool noCase) {
    if (!source || !dest || destLength < 0) {
        SetIoErr(ERROR_BAD_TEMPLATE);
        return -1;
    }
    std::u32string text = DecodeUtf8(source);
    if (noCase)
        for (char32_t& c : text)
            c = FoldUpper(c);
    Parser parser(text, noCase);
    if (parser.parse() < 0) {
        SetIoErr(ERROR_BAD_TEMPLATE);
        return -1;
    }
    std::string stored = EncodeUtf8(text);
    if (stored.size() + 3 > static_cast<size_t>(destLength)) {
        SetIoErr(ERROR_BUFFER_OVERFLOW);
        return -1;
    }
    dest[0] = kMarker;
    dest[1] = static_cast<char>(kFlagBase | (noCase ? kFlagNoCase : 0) | (parser.wild() ? kFlagWild : 0));
    std::memcpy(dest + 2, stored.c_str(), stored.size() + 1);
    return parser.wild() ? 1 : 0;
}

// The tree of the last pattern matched on this thread: a directory is
// matched name after name against one pattern.
struct CompiledPattern {
    std::string key;  // the token text and the case mode
    std::vector<PNode> nodes;
    int root = -1;
};

const CompiledPattern& compiled(CONST_STRPTR pattern, bool noCase) {
    thread_local CompiledPattern cache;
    std::string key = std::string(noCase ? "N" : "C") + pattern;
    if (cache.key != key) {
        std::u32string pat = DecodeUtf8(pattern + 2);
        if (noCase)
            for (char32_t& c : pat)
                c = FoldUpper(c);
        Parser parser(pat, noCase);
        cache.root = parser.parse();
        cache.nodes = std::move(parser.nodes());
        cache.key = std::move(key);
    }
    return cache;
}

BOOL match(CONST_STRPTR pattern, CONST_STRPTR string, bool noCase) {
    if (!pattern || !string || pattern[0] != kMarker || pattern[1] == 0) {
        SetIoErr(ERROR_BAD_TEMPLATE);
        return FALSE;
    }
    const CompiledPattern& p = compiled(pattern, noCase);
    if (p.root < 0) {
        SetIoErr(ERROR_BAD_TEMPLATE);
        return FALSE;
    }
    std::u32string subject = DecodeUtf8(string);
    if (noCase)
        for (char32_t& c : subject)
            c = FoldUpper(c);
    Matcher m(p.nodes, subject);
    return m.matches(p.root) ? TRUE : FALSE;
}

}  // namespace

LONG ParsePattern(CONST_STRPTR source, STRPTR dest, LONG destLength) {
    return parse(source, dest, destLength, false);
}

LONG ParsePatternNoCase(CONST_STRPTR source, STRPTR dest, LONG destLength) {
    return parse(source, dest, destLength, true);
}

BOOL MatchPattern(CONST_STRPTR pattern, CONST_STRPTR string) {
    return match(pattern, string, false);
}

BOOL MatchPatternNoCase(CONST_STRPTR pattern, CONST_STRPTR string) {
    return match(pattern, string, true);
}

std::string EscapePattern(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (std::strchr("#?~%[]()|'", c) && c != 0)
            out += '\'';
        out += c;
    }
    return out;
}

}  // namespace dos
