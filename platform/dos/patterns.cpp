#include "platform/dos/patterns.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/utility/strings.h"

namespace dos {

namespace {

// Names are UTF-8; a byte that is not part of a valid sequence stands for
// itself as U+DC80..U+DCFF, so every name can be matched and nothing is lost.
void DecodeUtf8Into(std::string_view in, std::u32string& out) {
    out.clear();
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
}

std::u32string DecodeUtf8(std::string_view in) {
    std::u32string out;
    DecodeUtf8Into(in, out);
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
constexpr char kTokenMarker = '\x1b';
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

// The pattern as an automaton whose states are run side by side over the
// subject, so matching takes time in proportion to the pattern's length times
// the subject's, however deeply '#' and '(...)' nest. A '~' part is the one
// exception: it is answered by running its own automaton from each position
// where it may start (memoised per position).
struct NfaState {
    enum Kind { Char, Any, Set, Split, Not, Match } kind = Match;
    char32_t ch = 0;
    int node = -1;        // Set: the tree node with the ranges; Not: the index of its automaton
    int out = -1, alt = -1;
};

struct Nfa {
    std::vector<NfaState> states;
    int start = -1;
};

class NfaBuilder {
public:
    explicit NfaBuilder(const std::vector<PNode>& nodes) : nodes_(nodes) {}

    // Automaton 0 is the whole pattern; the others are its '~' parts.
    std::vector<Nfa> build(int root) {
        automata_.emplace_back();
        make(0, root);
        return std::move(automata_);
    }

private:
    const std::vector<PNode>& nodes_;
    std::vector<Nfa> automata_;

    void make(size_t which, int root) {
        int match = add(which, {NfaState::Match});
        int start = compile(which, root, match);
        automata_[which].start = start;
    }
    int add(size_t which, NfaState st) {
        automata_[which].states.push_back(st);
        return static_cast<int>(automata_[which].states.size() - 1);
    }
    // The entry state of `id` followed by `next`.
    int compile(size_t which, int id, int next) {
        const PNode& p = nodes_[static_cast<size_t>(id)];
        switch (p.kind) {
        case PNode::Char: return add(which, {NfaState::Char, p.ch, -1, next});
        case PNode::Any: return add(which, {NfaState::Any, 0, -1, next});
        case PNode::Set: return add(which, {NfaState::Set, 0, id, next});
        case PNode::Empty: return next;
        case PNode::Seq:
            for (auto k = p.kids.rbegin(); k != p.kids.rend(); ++k) next = compile(which, *k, next);
            return next;
        case PNode::Alt: {
            int entry = compile(which, p.kids.back(), next);
            for (size_t k = p.kids.size() - 1; k-- > 0;)
                entry = add(which, {NfaState::Split, 0, -1, compile(which, p.kids[k], next), entry});
            return entry;
        }
        case PNode::Star: {
            int loop = add(which, {NfaState::Split, 0, -1, -1, next});
            int body = compile(which, p.kids[0], loop);
            automata_[which].states[static_cast<size_t>(loop)].out = body;
            return loop;
        }
        case PNode::Not: {
            size_t inner = automata_.size();
            automata_.emplace_back();
            make(inner, p.kids[0]);
            return add(which, {NfaState::Not, 0, static_cast<int>(inner), next});
        }
        }
        return next;
    }
};

class NfaMatcher {
public:
    NfaMatcher(const std::vector<PNode>& nodes, const std::vector<Nfa>& automata, const std::u32string& subject)
        : nodes_(nodes), automata_(automata), s_(subject), n_(subject.size()), notEnds_(automata.size()) {}

    bool matches() { return ends(0, 0)[n_]; }

private:
    const std::vector<PNode>& nodes_;
    const std::vector<Nfa>& automata_;
    const std::u32string& s_;
    size_t n_;
    // Per '~' automaton and start position: where its part does not match.
    std::vector<std::vector<std::vector<char>>> notEnds_;

    bool inSet(const PNode& p, char32_t c) const {
        bool in = false;
        for (auto [lo, hi] : p.ranges)
            if (c >= lo && c <= hi)
                in = true;
        return in != p.negated;
    }

    // Where automaton `which` started at `start` can stop in its Match state.
    std::vector<char> ends(size_t which, size_t start) {
        const Nfa& a = automata_[which];
        std::vector<char> result(n_ + 1, 0);
        std::vector<std::vector<int>> pending(n_ + 1);  // states entered later by a '~' part
        std::vector<int> current, next;
        std::vector<size_t> seen(a.states.size(), SIZE_MAX);
        std::vector<int> work;  // empty between entries; a nested ends() has its own
        auto enter = [&](std::vector<int>& set, int first, size_t pos) {
            work.push_back(first);
            while (!work.empty()) {
                int id = work.back();
                work.pop_back();
                if (id < 0 || seen[static_cast<size_t>(id)] == pos) continue;
                seen[static_cast<size_t>(id)] = pos;
                const NfaState& st = a.states[static_cast<size_t>(id)];
                if (st.kind == NfaState::Split) {
                    work.push_back(st.alt);
                    work.push_back(st.out);
                } else if (st.kind == NfaState::Not) {
                    const std::vector<char>& none = notMatches(static_cast<size_t>(st.node), pos);
                    for (size_t e = pos + 1; e <= n_; ++e)
                        if (none[e]) pending[e].push_back(st.out);
                    if (none[pos]) work.push_back(st.out);
                } else {
                    set.push_back(id);
                }
            }
        };
        enter(current, a.start, start);
        for (size_t pos = start;; ++pos) {
            for (int id : pending[pos]) enter(current, id, pos);
            for (int id : current)
                if (a.states[static_cast<size_t>(id)].kind == NfaState::Match) result[pos] = 1;
            if (pos == n_) break;
            next.clear();
            for (int id : current) {
                const NfaState& st = a.states[static_cast<size_t>(id)];
                bool takes = st.kind == NfaState::Any || (st.kind == NfaState::Char && s_[pos] == st.ch) ||
                             (st.kind == NfaState::Set && inSet(nodes_[static_cast<size_t>(st.node)], s_[pos]));
                if (takes) enter(next, st.out, pos + 1);
            }
            current.swap(next);
        }
        return result;
    }

    const std::vector<char>& notMatches(size_t which, size_t start) {
        auto& memo = notEnds_[which];
        if (memo.empty()) memo.resize(n_ + 1);
        if (memo[start].empty()) {
            std::vector<char> matched = ends(which, start);
            for (size_t e = 0; e <= n_; ++e) matched[e] = e >= start && !matched[e];
            memo[start] = std::move(matched);
        }
        return memo[start];
    }
};

LONG ParsePatternInto(CONST_STRPTR source, STRPTR dest, LONG destLength, bool noCase) {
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
    dest[0] = kTokenMarker;
    dest[1] = static_cast<char>(kFlagBase | (noCase ? kFlagNoCase : 0) | (parser.wild() ? kFlagWild : 0));
    std::memcpy(dest + 2, stored.c_str(), stored.size() + 1);
    return parser.wild() ? 1 : 0;
}

// The tree of the last pattern matched on this thread: a directory is
// matched name after name against one pattern.
struct CompiledPattern {
    std::string key;  // the token text and the case mode
    std::vector<PNode> nodes;
    std::vector<Nfa> automata;
    int root = -1;
    // The common shapes "#?" and plain text, then plain text ("#?.info",
    // "name"): a name is compared with the text, no automaton is run.
    enum Shape { General, AnyThenText, Text } shape = General;
    std::u32string text;
    bool asciiText = false;  // text is plain ASCII
};

// The shape of the tree at root, and its plain text for the simple shapes.
void FindShape(CompiledPattern& p) {
    p.shape = CompiledPattern::General;
    p.text.clear();
    if (p.root < 0 || p.nodes[size_t(p.root)].kind != PNode::Seq) return;
    const std::vector<int>& kids = p.nodes[size_t(p.root)].kids;
    size_t first = 0;
    if (!kids.empty()) {
        const PNode& lead = p.nodes[size_t(kids[0])];
        if (lead.kind == PNode::Star && p.nodes[size_t(lead.kids[0])].kind == PNode::Any) first = 1;
    }
    for (size_t i = first; i < kids.size(); ++i) {
        const PNode& k = p.nodes[size_t(kids[i])];
        if (k.kind != PNode::Char) return;
        p.text += k.ch;
    }
    p.shape = first ? CompiledPattern::AnyThenText : CompiledPattern::Text;
    p.asciiText = std::all_of(p.text.begin(), p.text.end(), [](char32_t c) { return c < 0x80; });
}

// A simple shape with an ASCII text, told from the name's bytes: a byte
// below 0x80 is always a character of its own, and no other character is
// or folds to one, so the name's last bytes are its last characters.
bool MatchesAsciiText(const CompiledPattern& p, CONST_STRPTR string, bool noCase) {
    const size_t length = std::strlen(string);
    const size_t wanted = p.text.size();
    if (length < wanted || (p.shape == CompiledPattern::Text && length != wanted)) return false;
    const char* tail = string + (length - wanted);
    for (size_t i = 0; i < wanted; ++i) {
        const auto byte = static_cast<unsigned char>(tail[i]);
        if (byte >= 0x80) return false;
        if ((noCase ? FoldUpper(byte) : char32_t(byte)) != p.text[i]) return false;
    }
    return true;
}

const CompiledPattern& compiled(CONST_STRPTR pattern, bool noCase) {
    thread_local CompiledPattern cache;
    const char mode = noCase ? 'N' : 'C';
    // Names are matched one after another against one pattern: no key is built for each.
    if (cache.key.empty() || cache.key[0] != mode || std::strcmp(cache.key.c_str() + 1, pattern) != 0) {
        std::string key = std::string(1, mode) + pattern;
        std::u32string pat = DecodeUtf8(pattern + 2);
        if (noCase)
            for (char32_t& c : pat)
                c = FoldUpper(c);
        Parser parser(pat, noCase);
        cache.root = parser.parse();
        cache.nodes = std::move(parser.nodes());
        cache.automata = cache.root < 0 ? std::vector<Nfa>{} : NfaBuilder(cache.nodes).build(cache.root);
        FindShape(cache);
        cache.key = std::move(key);
    }
    return cache;
}

BOOL match(CONST_STRPTR pattern, CONST_STRPTR string, bool noCase) {
    if (!pattern || !string || pattern[0] != kTokenMarker || pattern[1] == 0) {
        SetIoErr(ERROR_BAD_TEMPLATE);
        return FALSE;
    }
    const CompiledPattern& p = compiled(pattern, noCase);
    if (p.root < 0) {
        SetIoErr(ERROR_BAD_TEMPLATE);
        return FALSE;
    }
    if (p.shape != CompiledPattern::General && p.asciiText) return MatchesAsciiText(p, string, noCase) ? TRUE : FALSE;
    // One buffer for the names of a drawer: a fresh one per name costs more than the match.
    thread_local std::u32string subject;
    DecodeUtf8Into(string, subject);
    if (noCase)
        for (char32_t& c : subject)
            c = FoldUpper(c);
    const std::u32string_view tail(p.text);
    switch (p.shape) {
    case CompiledPattern::Text: return subject == tail ? TRUE : FALSE;
    case CompiledPattern::AnyThenText:
        return subject.size() >= tail.size() && subject.compare(subject.size() - tail.size(), tail.size(), tail) == 0
                   ? TRUE
                   : FALSE;
    case CompiledPattern::General: break;
    }
    NfaMatcher m(p.nodes, p.automata, subject);
    return m.matches() ? TRUE : FALSE;
}

}  // namespace

LONG ParsePattern(CONST_STRPTR source, STRPTR dest, LONG destLength) {
    return ParsePatternInto(source, dest, destLength, false);
}

LONG ParsePatternNoCase(CONST_STRPTR source, STRPTR dest, LONG destLength) {
    return ParsePatternInto(source, dest, destLength, true);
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
