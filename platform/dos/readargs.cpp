/*
 * Parses a command line against an argument template and fills the caller's slot array, and keeps
 * the process's own argument line. ReadArgs turns the template into TemplateArg records, takes the
 * line from the caller's buffer or from the stored argument line, and lets Parse collect a Found
 * for each argument. Only when the whole parse has succeeded does fill write to the array, so a
 * failed call leaves it as it was. The texts, numbers and lists that slots point to live in an
 * RDArgsStore hung on the RDArgs, and stay valid until that store is freed or replaced by another
 * ReadArgs on the same structure.
 */
#include "platform/dos/readargs.h"

#include <cctype>
#include <climits>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/dos/cmdline.h"
#include "platform/dos/errors.h"

namespace dos {

// Owns what the array slots point to. Deques are used because emplace_back leaves existing
// elements where they are; in a vector of strings, growth would move them and break pointers
// already handed out. The header only declares this type, so code that deletes a store has to sit
// below this definition.
struct RDArgsStore {
    std::deque<std::string> texts;
    std::deque<LONG> numbers;
    std::deque<std::vector<IPTR>> arrays;
};

namespace {

struct TemplateArg {
    std::vector<std::string> names;
    bool a = false, k = false, n = false, s = false, t = false, m = false, f = false;
    // Arguments with /K, /S or /T are reached by name only; a bare word is never assigned to them.
    bool positional() const { return !k && !s && !t; }
};

struct Item {
    std::string text;
    bool quoted = false;
    size_t start = 0;  // offset in the line, for /F
};

// What the parse found for one argument before it is written to the array.
struct Found {
    // Decides whether fill touches the slot at all, and whether a /A argument counts as present.
    bool given = false;
    // For /T this is the parity of the bare toggles seen, or the stated value once one was given;
    // values tells fill which of the two it is.
    bool flag = false;
    std::vector<std::string> values;
};

// Compares without regard to case. The length check comes first because the loop indexes both
// words by the length of a.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Returns nullopt for a malformed template. An empty template is valid and gives no arguments.
std::optional<std::vector<TemplateArg>> parseTemplate(std::string_view tmpl) {
    std::vector<TemplateArg> args;
    bool haveM = false, haveF = false;
    size_t pos = 0;
    while (pos <= tmpl.size() && !tmpl.empty()) {
        size_t comma = tmpl.find(',', pos);
        std::string_view part = tmpl.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        // One past the end marks that no comma was left. A trailing comma instead leaves pos equal
        // to the size, so the loop runs once more on an empty part, which is refused for its empty
        // name.
        pos = comma == std::string_view::npos ? tmpl.size() + 1 : comma + 1;
        TemplateArg arg;
        size_t slash = part.find('/');
        std::string_view names = part.substr(0, slash);
        size_t np = 0;
        while (np <= names.size()) {
            size_t eq = names.find('=', np);
            std::string_view name = names.substr(np, eq == std::string_view::npos ? std::string_view::npos : eq - np);
            if (name.empty())
                return std::nullopt;
            arg.names.emplace_back(name);
            np = eq == std::string_view::npos ? names.size() + 1 : eq + 1;
        }
        // Each modifier is a slash and one letter, hence the step of two: "TO/A/K" is read at "/A"
        // and then "/K". A slash with no letter after it fails.
        for (size_t i = slash; i != std::string_view::npos && i < part.size(); i += 2) {
            if (part[i] != '/' || i + 1 >= part.size())
                return std::nullopt;
            switch (std::toupper(static_cast<unsigned char>(part[i + 1]))) {
            case 'A': arg.a = true; break;
            case 'K': arg.k = true; break;
            case 'N': arg.n = true; break;
            case 'S': arg.s = true; break;
            case 'T': arg.t = true; break;
            case 'M': arg.m = true; break;
            case 'F': arg.f = true; break;
            default: return std::nullopt;
            }
        }
        // A switch or toggle yields a truth value rather than text, so modifiers about its text,
        // or requiring it, make the template invalid.
        if ((arg.s || arg.t) && (arg.n || arg.m || arg.f || arg.a))
            return std::nullopt;
        // A template may have one /M and one /F, on different arguments; multiArg relies on there
        // being a single /M.
        if ((arg.m && haveM) || (arg.f && haveF) || (arg.m && arg.f))
            return std::nullopt;
        haveM = haveM || arg.m;
        haveF = haveF || arg.f;
        args.push_back(std::move(arg));
    }
    return args;
}

// Splits the line into items; KEY="x" gives the items KEY= and x.
bool splitItems(std::string_view line, std::vector<Item>& items) {
    size_t pos = 0;
    for (;;) {
        while (pos < line.size() && IsCommandLineBlank(line[pos]))
            ++pos;
        // A line end stops the split, so text after the first one yields no items.
        if (pos >= line.size() || line[pos] == '\n')
            return true;
        Item item;
        item.start = pos;
        if (line[pos] == '"') {
            item.quoted = true;
            if (!ReadQuotedItem(line, pos, item.text))
                return false;
        } else {
            size_t begin = pos;
            while (pos < line.size() && !IsCommandLineBlank(line[pos]) && line[pos] != '\n') {
                // Cuts the word just after the equals sign, so that the quote begins the next item
                // and goes through ReadQuotedItem. The item KEY= then has an empty inline value,
                // which makes step take the following item.
                if (line[pos] == '=' && pos + 1 < line.size() && line[pos + 1] == '"') {
                    ++pos;
                    break;
                }
                ++pos;
            }
            item.text.assign(line.substr(begin, pos - begin));
        }
        items.push_back(std::move(item));
    }
}

// Takes an optional sign and decimal digits only; out is written on success alone.
bool parseNumber(const std::string& text, LONG& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size())
        return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
        // Lets the magnitude reach 2147483648 so that -2147483648 can be read; without the minus
        // sign the same digits fail the range check below. Stopping here also keeps a long digit
        // string from overflowing value.
        if (value > static_cast<long long>(INT32_MAX) + 1)
            return false;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX || value < INT32_MIN)
        return false;
    out = static_cast<LONG>(value);
    return true;
}

// Matches the items of one line with the template's arguments. It keeps a reference to the
// template and a view of the line, so both must outlive it.
class Parse {
public:
    Parse(const std::vector<TemplateArg>& args, std::string_view line) : args_(args), line_(line), found_(args.size()) {}

    LONG run() {
        if (!splitItems(line_, items_))
            return ERROR_UNMATCHED_QUOTES;
        // step moves i past what it consumed, which may be one item, a keyword with its value, or
        // all the rest for /F.
        for (size_t i = 0; i < items_.size();) {
            LONG err = step(i);
            if (err)
                return err;
        }
        // Has to come before the check for required arguments, since it can satisfy some of them
        // with words the /M argument collected. It can also empty the /M argument, which then
        // fails the check if it is itself /A.
        stealForRequiredAfterMulti();
        for (size_t a = 0; a < args_.size(); ++a)
            if (args_[a].a && !found_[a].given)
                return ERROR_REQUIRED_ARG_MISSING;
        return 0;
    }
    const std::vector<Found>& found() const { return found_; }

private:
    const std::vector<TemplateArg>& args_;
    std::string_view line_;
    std::vector<Item> items_;
    std::vector<Found> found_;

    // Gives the index of the first argument with this name or alias, or -1.
    int keywordArg(std::string_view word) const {
        for (size_t a = 0; a < args_.size(); ++a)
            for (const std::string& name : args_[a].names)
                if (sameWord(name, word))
                    return static_cast<int>(a);
        return -1;
    }

    // Skips a /M argument that also has /K, because bare words cannot go to it.
    int multiArg() const {
        for (size_t a = 0; a < args_.size(); ++a)
            if (args_[a].m && args_[a].positional())
                return static_cast<int>(a);
        return -1;
    }

    // Positional words fill the arguments before a /M one in order; the
    // rest go to the /M argument.
    int positionalTarget() const {
        // Without a /M argument the search covers the whole template and -1 means no place is
        // left. With one, arguments after it are not offered here; they are filled by keyword or
        // by stealForRequiredAfterMulti.
        int multi = multiArg();
        size_t end = multi < 0 ? args_.size() : static_cast<size_t>(multi);
        for (size_t a = 0; a < end; ++a)
            if (args_[a].positional() && !args_[a].m && !found_[a].given)
                return static_cast<int>(a);
        return multi;
    }

    // The rest of the line from offset; one quoted item alone loses its quotes.
    std::string restOfLine(size_t offset) const {
        std::string_view rest = line_.substr(offset);
        size_t end = rest.find('\n');
        rest = rest.substr(0, end);
        while (!rest.empty() && IsCommandLineBlank(rest.back()))
            rest.remove_suffix(1);
        if (!rest.empty() && rest.front() == '"') {
            size_t pos = 0;
            std::string unquoted;
            // The quotes go only if the quoted item reaches the end of the text: "a b" alone
            // becomes a b, while "a b" c is kept with its quotes as written.
            if (ReadQuotedItem(rest, pos, unquoted) && pos == rest.size())
                return unquoted;
        }
        return std::string(rest);
    }

    // Checks a /N value before recording it, so a bad number ends the parse here. A /M argument
    // collects its values; for others a repeated keyword replaces the earlier value.
    LONG store(size_t a, const std::string& value) {
        const TemplateArg& arg = args_[a];
        LONG number;
        if (arg.n && !parseNumber(value, number))
            return ERROR_BAD_NUMBER;
        Found& f = found_[a];
        if (!arg.m)
            f.values.clear();
        f.values.push_back(value);
        f.given = true;
        return 0;
    }

    // Handles the item at i as a keyword if it names an argument, otherwise as a positional word.
    // Returns 0 or an error code.
    LONG step(size_t& i) {
        const Item& item = items_[i];
        int a = -1;
        bool hasEq = false;
        std::string inlineValue;
        // A quoted item is not looked up as a keyword, so quoting a word that equals an argument
        // name passes it as a value.
        if (!item.quoted) {
            size_t eq = item.text.find('=');
            if (eq != std::string::npos && eq > 0 && (a = keywordArg(std::string_view(item.text).substr(0, eq))) >= 0) {
                hasEq = true;
                inlineValue = item.text.substr(eq + 1);
            } else {
                // Template names cannot contain an equals sign, so a word like x=y with an unknown
                // x finds nothing here and goes on whole as a positional word.
                a = keywordArg(item.text);
            }
        }
        if (a < 0)
            return positional(i);
        const TemplateArg& arg = args_[a];
        size_t keywordItem = i++;
        if (arg.s) {
            if (hasEq)
                return ERROR_TOO_MANY_ARGS;
            found_[a].given = true;
            found_[a].flag = true;
            return 0;
        }
        // Each bare toggle flips the flag, so two of them cancel out. T=ON goes on to fetch its
        // value below.
        if (arg.t && !hasEq) {
            found_[a].given = true;
            found_[a].flag = !found_[a].flag;
            return 0;
        }
        if (arg.f) {
            size_t offset;
            // /F takes raw text from the line, not the split items, so inner blanks and quotes
            // survive. For CMD=a b at offset 0 the equals sign is at 3, and the rest starts at 4
            // as "a b".
            if (!inlineValue.empty())
                offset = items_[keywordItem].start + items_[keywordItem].text.find('=') + 1;
            else if (i < items_.size())
                offset = items_[i].start;
            else
                return ERROR_KEY_NEEDS_ARG;
            // Everything left belongs to this argument, so the loop in run ends here.
            i = items_.size();
            found_[a].given = true;
            found_[a].values = {restOfLine(offset)};
            return 0;
        }
        std::string value;
        if (!inlineValue.empty()) {
            value = inlineValue;
        } else if (i < items_.size()) {
            // The next item is taken as the value whatever it is, even if it spells another
            // keyword.
            value = items_[i++].text;
        } else {
            return ERROR_KEY_NEEDS_ARG;
        }
        if (arg.t)
            return toggleValue(a, value);
        return store(a, value);
    }

    LONG toggleValue(size_t a, const std::string& value) {
        bool on;
        if (sameWord(value, "YES") || sameWord(value, "ON"))
            on = true;
        else if (sameWord(value, "NO") || sameWord(value, "OFF"))
            on = false;
        else
            return ERROR_KEY_NEEDS_ARG;
        found_[a].given = true;
        found_[a].flag = on;
        // Only the fact that values is not empty matters; fill then uses flag as it stands instead
        // of flipping the caller's default.
        found_[a].values = {"="};  // an explicit value, not a toggle
        return 0;
    }

    // Reached for quoted items and for words that name no argument.
    LONG positional(size_t& i) {
        int a = positionalTarget();
        if (a < 0)
            return ERROR_TOO_MANY_ARGS;
        if (args_[a].f) {
            found_[a].given = true;
            found_[a].values = {restOfLine(items_[i].start)};
            i = items_.size();
            return 0;
        }
        return store(static_cast<size_t>(a), items_[i++].text);
    }

    // "FROM/M,TO/A": the last words given go to the required arguments
    // that follow the /M one.
    void stealForRequiredAfterMulti() {
        int multi = multiArg();
        if (multi < 0)
            return;
        // Goes from the last argument back to the one after /M, so the order of the words is kept.
        // With FROM/M,VIA/A,TO/A and the words a b c, TO takes c, VIA takes b and FROM keeps a.
        for (size_t a = args_.size(); a-- > static_cast<size_t>(multi) + 1;) {
            Found& m = found_[multi];
            if (!args_[a].positional() || !args_[a].a || found_[a].given || m.values.empty())
                continue;
            found_[a].values = {m.values.back()};
            found_[a].given = true;
            m.values.pop_back();
            // An emptied /M argument counts as not given, so its slot keeps the caller's value
            // instead of getting an empty list.
            m.given = !m.values.empty();
        }
    }
};

// Writes what was found into the array, keeping texts and arrays in the store.
void fill(const std::vector<TemplateArg>& args, const std::vector<Found>& found, IPTR* array, RDArgsStore& store) {
    for (size_t a = 0; a < args.size(); ++a) {
        const TemplateArg& arg = args[a];
        const Found& f = found[a];
        if (!f.given)
            continue;
        if (arg.s) {
            array[a] = 1;
        } else if (arg.t) {
            // Without a value the toggles given flip the caller's default.
            bool on = f.values.empty() ? ((array[a] != 0) != f.flag) : f.flag;
            array[a] = on ? 1 : 0;
        } else if (arg.m) {
            // The reference stays good while texts and numbers are added, as those go into other
            // deques.
            std::vector<IPTR>& list = store.arrays.emplace_back();
            for (const std::string& v : f.values) {
                if (arg.n) {
                    LONG number = 0;
                    parseNumber(v, number);
                    list.push_back(reinterpret_cast<IPTR>(&store.numbers.emplace_back(number)));
                } else {
                    list.push_back(reinterpret_cast<IPTR>(store.texts.emplace_back(v).data()));
                }
            }
            // The terminator goes in before data() is taken, because push_back may move the list's
            // memory.
            list.push_back(0);
            array[a] = reinterpret_cast<IPTR>(list.data());
        } else if (arg.n) {
            LONG number = 0;
            parseNumber(f.values.back(), number);
            array[a] = reinterpret_cast<IPTR>(&store.numbers.emplace_back(number));
        } else {
            array[a] = reinterpret_cast<IPTR>(store.texts.emplace_back(f.values.back()).data());
        }
    }
}

// Guards the string returned by argStr, which SetProgramArguments replaces.
std::mutex gArgStrLock;
std::string& argStr() {
    // Until SetProgramArguments runs, the line is a lone line end, which splits into no items.
    static std::string line = "\n";
    return line;
}

// An empty word needs quotes because it would otherwise vanish between blanks. The equals sign is
// left out on purpose: quoting KEY=value whole would stop it from being read as a keyword.
bool needsQuotes(std::string_view word) {
    if (word.empty())
        return true;
    for (char c : word)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"' || c == '*' || c == ';' || c == '<' || c == '>' ||
            c == '\x1b')
            return true;
    return false;
}

// KEY=value keeps KEY a keyword when only the value needs quotes.
std::string quoteWord(std::string_view word) {
    if (!needsQuotes(word))
        return std::string(word);
    // For TO=my file only the part after the first equals sign is quoted, and TO= stays outside.
    // If the part before it holds anything but letters, digits and underscores, the word is quoted
    // as a whole.
    size_t eq = word.find('=');
    bool identifier = eq != std::string_view::npos && eq > 0;
    for (size_t i = 0; identifier && i < eq; ++i)
        identifier = std::isalnum(static_cast<unsigned char>(word[i])) || word[i] == '_';
    if (identifier && !needsQuotes(word.substr(0, eq)))
        return std::string(word.substr(0, eq + 1)) + QuoteArgument(word.substr(eq + 1));
    return QuoteArgument(word);
}

}  // namespace

RDArgs* AllocRDArgs() { return new RDArgs(); }

// Also frees a store still attached, so texts handed out through this structure end with it.
void FreeRDArgs(RDArgs* args) {
    if (!args)
        return;
    delete args->rda_Store;
    delete args;
}

RDArgs* ReadArgs(CONST_STRPTR argTemplate, IPTR* array, RDArgs* args) {
    auto tmpl = parseTemplate(argTemplate ? argTemplate : "");
    // A null array is accepted only with an empty template, where there is no slot to write.
    if (!tmpl || (!array && !tmpl->empty())) {
        SetIoErr(ERROR_BAD_TEMPLATE);
        return nullptr;
    }
    std::string line;
    if (args && args->RDA_Source.CS_Buffer) {
        const CSource& src = args->RDA_Source;
        // A negative position counts as the start. Reading stops at CS_Length or at a zero byte,
        // whichever comes first.
        LONG from = src.CS_CurChr < 0 ? 0 : src.CS_CurChr;
        for (LONG i = from; i < src.CS_Length && src.CS_Buffer[i] != '\0'; ++i)
            line += src.CS_Buffer[i];
    } else {
        line = GetArgStr();
    }
    Parse parse(*tmpl, line);
    LONG err = parse.run();
    if (err) {
        SetIoErr(err);
        return nullptr;
    }
    RDArgs* result = args ? args : AllocRDArgs();
    result->rda_OwnedByReadArgs = !args;
    // Drops the results of an earlier read with the same structure, which ends the pointers that
    // read put into an array. It comes after the parse, so a failed call leaves those results
    // valid.
    delete result->rda_Store;
    result->rda_Store = new RDArgsStore();
    fill(*tmpl, parse.found(), array, *result->rda_Store);
    if (args && args->RDA_Source.CS_Buffer)
        args->RDA_Source.CS_CurChr = args->RDA_Source.CS_Length;
    return result;
}

void FreeArgs(RDArgs* args) {
    if (!args)
        return;
    delete args->rda_Store;
    // Cleared so that a structure the caller owns can go through FreeArgs again, into another
    // ReadArgs or to FreeRDArgs without a second delete of the store.
    args->rda_Store = nullptr;
    if (args->rda_OwnedByReadArgs)
        delete args;
}

CONST_STRPTR GetArgStr() {
    std::lock_guard<std::mutex> lock(gArgStrLock);
    return argStr().c_str();
}

void SetProgramArguments(int argc, char** argv) {
    std::string line;
    // Starts at 1 to leave out the program name. With no further arguments the line is just a line
    // end.
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += ' ';
        line += quoteWord(argv[i]);
    }
    line += '\n';
    // The line is built first, so the lock is held only for the assignment.
    std::lock_guard<std::mutex> lock(gArgStrLock);
    argStr() = line;
}

}  // namespace dos
